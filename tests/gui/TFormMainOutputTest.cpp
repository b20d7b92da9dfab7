// Copy and Print driven through the window: what reaches the clipboard and the printed page,
// the print dialog's owner, and the error box for a job that cannot start.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "PdfReadBack.h"
#include "StartedProgram.h"

using velmora::testing_support::PdfLine;
using velmora::testing_support::PdfReadBack;
using velmora::testing_support::StartedProgram;

namespace {

// The report after a design with the initial texts, formatter blanks and all.
const QString DesignReport = QString::fromUtf16(
    u"2nd LPF\r\n"
    u"[Input data]\r\n"
    u"fo = 1kHz   Q = 1.0\r\n"
    u"R1 =  13.000k\u03A9  R2 =  13.000k\u03A9  R3 =  18.000k\u03A9\r\n"
    u"C1 =  33.000nF   C2 =   3.300nF\r\n"
    u"\r\n"
    u"[Result data]\r\n"
    u"fo = 997.007Hz   Q = 987.215m   H=   1.000\r\n");

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

// Something another program left on the clipboard, in several formats.
void FillClipboardElsewhere() {
    auto* data = new QMimeData;
    data->setText(QStringLiteral("not ours"));
    data->setHtml(QStringLiteral("<i>not ours</i>"));
    QGuiApplication::clipboard()->setMimeData(data);
}

void SetUpPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

}  // namespace

class TFormMainOutputTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        program = std::make_unique<StartedProgram>();
        QVERIFY(program->active);
        FillClipboardElsewhere();
    }
    void cleanup() { program.reset(); }

    void copyPutsTheEightLineDesignReport() {
        program->Click("ButtonCalc");
        program->Click("ButtonCopy");

        QCOMPARE(ClipboardText(), DesignReport);
        QCOMPARE(ClipboardText().count(QStringLiteral("\r\n")), 8);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
        QVERIFY(program->boxes.errors.isEmpty());
    }

    void copyAfterAnAnalysisPutsSevenLines() {
        for (const char* resistor : {"EditR1", "EditR2", "EditR3"}) program->Type(resistor, "10k");
        for (const char* capacitor : {"EditC1", "EditC2"}) program->Type(capacitor, "10n");
        program->Click("ButtonTF");
        program->Click("ButtonCopy");

        QCOMPARE(ClipboardText(), QString::fromUtf16(u"2nd LPF\r\n"
                                                     u"[Input data]\r\n"
                                                     u"R1 = 10k\u03A9  R2 = 10k\u03A9  R3 = 10k\u03A9\r\n"
                                                     u"C1 = 10nF  C2 = 10nF\r\n"
                                                     u"\r\n"
                                                     u"[Result data]\r\n"
                                                     u"fo =   1.592kHz   Q = 333.333m   H=   1.000\r\n"));
    }

    // Each copy takes the fields as they stand and replaces the whole clipboard.
    void twoCopiesInARowLeaveTheSecond() {
        program->Click("ButtonCalc");
        program->Click("ButtonCopy");
        program->Type("EditR1", "12k");
        program->Click("ButtonCopy");

        QString second = DesignReport;
        second.replace(QStringLiteral("R1 =  13.000k"), QStringLiteral("R1 = 12k"));
        QCOMPARE(ClipboardText(), second);
    }

    void disabledCopyLeavesTheClipboard() {
        QVERIFY(!program->Find("ButtonCopy")->isEnabled());
        program->Click("ButtonCopy");
        QCOMPARE(ClipboardText(), QStringLiteral("not ours"));
    }

    // What the user changes while the dialog is open does not reach the page: the report was
    // made before.
    void printBuildsTheReportBeforeTheDialogOpens() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        program->Click("ButtonCalc");
        program->printDialog.confirm = true;
        program->printDialog.whileOpen = [&](QPrinter& printer) {
            SetUpPdf(printer, path);
            program->window->SetText(velmora::Field::EditR1, u"99k");
        };
        program->Click("ButtonPrint");

        QCOMPARE(program->printDialog.owners, QList<QWidget*>{program->window.get()});
        QVERIFY(program->boxes.errors.isEmpty());
        QStringList printed;
        for (const PdfLine& line : PdfReadBack(path).Lines()) printed << line.text;
        QStringList expected;
        for (const QString& line : DesignReport.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) expected << line.simplified();
        QCOMPARE(printed, expected);
    }

    void cancelledPrintSaysNothing() {
        program->Click("ButtonCalc");
        program->Click("ButtonPrint");

        QCOMPARE(program->printDialog.owners, QList<QWidget*>{program->window.get()});
        QVERIFY(program->boxes.errors.isEmpty());
        QVERIFY(program->boxes.warnings.isEmpty());
    }

    void aJobThatCannotStartShowsTheErrorBox() {
        QTemporaryDir dir;
        const QString unwritable = dir.filePath(QStringLiteral("missing/report.pdf"));
        program->Click("ButtonCalc");
        program->printDialog.confirm = true;
        program->printDialog.whileOpen = [&](QPrinter& printer) { SetUpPdf(printer, unwritable); };
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        program->Click("ButtonPrint");

        QCOMPARE(program->boxes.errors,
                 QStringList{QStringLiteral("「%1」で印刷ジョブを開始できませんでした。").arg(unwritable)});
        QCOMPARE(program->boxes.owners, QList<QWidget*>{program->window.get()});
        QVERIFY(!QFile::exists(unwritable));
    }

private:
    std::unique_ptr<StartedProgram> program;
};

QTEST_MAIN(TFormMainOutputTest)
#include "TFormMainOutputTest.moc"
