// The 多段設計 window, its chart library and the cascade engine come into the process only at
// the first opening, never at start-up, and without the characteristics window's module. A
// program of its own: the module, once loaded, stays loaded.
#include <QFile>
#include <QTest>

#include "StartedProgram.h"

using velmora::testing_support::StartedProgram;

namespace {

// Whether a shared object whose file name contains `name` is mapped into this process.
bool IsMapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(name);
}

}  // namespace

class ChainLoadTest : public QObject {
    Q_OBJECT
private slots:
    void loadedAtTheFirstOpeningOnly();
};

void ChainLoadTest::loadedAtTheFirstOpeningOnly() {
    StartedProgram program;
    program.Click("ButtonCalc");
    QVERIFY(!IsMapped("libvelmora_chain"));
    QVERIFY(!IsMapped("libQt6Charts"));
    QVERIFY(!program.window->findChild<QWidget*>(QStringLiteral("TFormChain")));

    QTest::keyClick(program.window.get(), Qt::Key_F3);
    QVERIFY(IsMapped("libvelmora_chain"));
    QVERIFY(IsMapped("libQt6Charts"));
    QVERIFY(!IsMapped("libvelmora_characteristics"));
    QVERIFY(program.boxes.errors.isEmpty());
    QVERIFY(program.window->findChild<QWidget*>(QStringLiteral("TFormChain")));
}

QTEST_MAIN(ChainLoadTest)
#include "ChainLoadTest.moc"
