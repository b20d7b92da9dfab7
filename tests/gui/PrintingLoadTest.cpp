// Printing, with Qt PrintSupport and libcups and the libraries they bring, comes into the
// process only at the first 印刷, never at start-up. A program of its own that links neither:
// the module, once loaded, stays loaded.
#include <QFile>
#include <QTest>

#include "StartedProgram.h"
#include "gui/ModuleLoader.h"
#include "plugin/PrintingModule.h"

using velmora::testing_support::StartedProgram;

namespace {

// Whether a shared object whose file name contains `name` is mapped into this process.
bool IsMapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(name);
}

}  // namespace

class PrintingLoadTest : public QObject {
    Q_OBJECT
private slots:
    void loadedAtTheFirstPrintOnly();
    void aMissingModuleGivesTheLoadersReason();
};

void PrintingLoadTest::loadedAtTheFirstPrintOnly() {
    StartedProgram program;
    program.Click("ButtonCalc");
    program.Click("ButtonCopy");  // the clipboard needs no printing
    QVERIFY(!IsMapped("libvelmora_printing_module"));
    QVERIFY(!IsMapped("libQt6PrintSupport"));
    QVERIFY(!IsMapped("libcups"));

    program.Click("ButtonPrint");  // the dialog is cancelled: nothing printed, nothing said
    QCOMPARE(program.printDialog.owners, QList<QWidget*>{program.window.get()});
    QVERIFY(IsMapped("libvelmora_printing_module"));
    QVERIFY(IsMapped("libQt6PrintSupport"));
    QVERIFY(IsMapped("libcups"));
    QVERIFY(program.boxes.errors.isEmpty());
}

// What the error box then says after "印刷機能を読み込めないため、印刷できませんでした: ".
void PrintingLoadTest::aMissingModuleGivesTheLoadersReason() {
    QString error;
    const QString missing = QStringLiteral("/nonexistent/libvelmora_printing_module.so");
    QVERIFY(!velmora::LoadModuleFunction(missing, velmora::PrintingModuleSymbol, error));
    QVERIFY2(error.contains(missing), qPrintable(error));
}

QTEST_MAIN(PrintingLoadTest)
#include "PrintingLoadTest.moc"
