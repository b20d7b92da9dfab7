#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include "output/QtClipboardWriter.h"

class QtClipboardWriterTest : public QObject {
    Q_OBJECT
private slots:
    void theTextReplacesEveryFormat() {
        auto* previous = new QMimeData;
        previous->setText(QStringLiteral("old text"));
        previous->setHtml(QStringLiteral("<b>old</b>"));
        previous->setData(QStringLiteral("application/x-other-program"), "data");
        QGuiApplication::clipboard()->setMimeData(previous);

        velmora::QtClipboardWriter().SetText(u"2nd LPF\r\nR1 = 13k\u03A9\r\n");

        const QMimeData* now = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(now->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(now->text(), QString::fromUtf16(u"2nd LPF\r\nR1 = 13k\u03A9\r\n"));
    }

    void theLaterTextWins() {
        velmora::QtClipboardWriter writer;
        writer.SetText(u"first\r\n");
        writer.SetText(u"second\r\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("second\r\n"));
    }
};

QTEST_MAIN(QtClipboardWriterTest)
#include "QtClipboardWriterTest.moc"
