// The circuit pictures and the icon come from compiled-in pixel data: building the window loads
// no image-format plugin (nor Qt Svg with one), and what the window shows is, pixel for pixel,
// what the PNG files in src/gui/images hold. A program of its own, since reading the PNGs for
// the comparison loads the plugins.
#include <QFile>
#include <QLabel>
#include <QTest>

#include "StartedProgram.h"

using velmora::testing_support::StartedProgram;

namespace {

// Whether a shared object whose path contains `name` is mapped into this process.
bool IsMapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(name);
}

// The PNG file as the image reader decodes it, as a pixmap would show it.
QImage Png(const char* name) {
    const QImage image(QStringLiteral(VELMORA_IMAGES_DIR "/") + QLatin1String(name));
    if (image.isNull()) qFatal("cannot read %s", name);
    return QPixmap::fromImage(image).toImage();
}

}  // namespace

class PictureDecodingTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowLoadsNoImagePlugin();
    void picturesAreThePngs_data();
    void picturesAreThePngs();
    void iconIsThePng();
};

void PictureDecodingTest::theWindowLoadsNoImagePlugin() {
    StartedProgram program;
    program.Find("RadioButtonHPF")->setFocus();
    QTest::keyClick(program.Find("RadioButtonHPF"), Qt::Key_Space);  // the other picture shows
    QVERIFY(program.Find("ImageHPF")->isVisible());
    QVERIFY(!IsMapped("/imageformats/"));
    QVERIFY(!IsMapped("/iconengines/"));
    QVERIFY(!IsMapped("libQt6Svg"));
}

void PictureDecodingTest::picturesAreThePngs_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("file");
    QTest::newRow("low-pass") << "ImageLPF" << "ImageLPF.png";
    QTest::newRow("high-pass") << "ImageHPF" << "ImageHPF.png";
}

void PictureDecodingTest::picturesAreThePngs() {
    QFETCH(QString, box);
    QFETCH(QString, file);
    StartedProgram program;
    QCOMPARE(program.Find<QLabel>(qPrintable(box))->pixmap().toImage(), Png(qPrintable(file)));
}

void PictureDecodingTest::iconIsThePng() {
    StartedProgram program;
    QCOMPARE(program.window->windowIcon().pixmap(64).toImage(), Png("velmora.png"));
}

QTEST_MAIN(PictureDecodingTest)
#include "PictureDecodingTest.moc"
