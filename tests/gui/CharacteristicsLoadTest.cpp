// The characteristics window and its chart library come into the process only at the first
// opening, never at start-up. A program of its own: the module, once loaded, stays loaded.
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

class CharacteristicsLoadTest : public QObject {
    Q_OBJECT
private slots:
    void loadedAtTheFirstOpeningOnly();
};

void CharacteristicsLoadTest::loadedAtTheFirstOpeningOnly() {
    StartedProgram program;
    program.Click("ButtonCalc");  // a result before the first opening loads nothing either
    QVERIFY(!IsMapped("libvelmora_characteristics"));
    QVERIFY(!IsMapped("libQt6Charts"));
    QVERIFY(!program.window->findChild<QWidget*>(QStringLiteral("TFormCharacteristics")));

    program.Click("LabelCharacteristics");
    QVERIFY(IsMapped("libvelmora_characteristics"));
    QVERIFY(IsMapped("libQt6Charts"));
    QVERIFY(program.boxes.errors.isEmpty());
    QVERIFY(program.window->findChild<QWidget*>(QStringLiteral("TFormCharacteristics")));
}

QTEST_MAIN(CharacteristicsLoadTest)
#include "CharacteristicsLoadTest.moc"
