#include <cups/cups.h>

#include <QFile>
#include <QMarginsF>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <string>

#include "PdfReadBack.h"
#include "StubPrintDialog.h"
#include "output/PrintFailure.h"
#include "output/PrintText.h"
#include "output/Printer.h"

using velmora::PrintFailure;
using velmora::Printer;
using velmora::PrintText;
using velmora::testing_support::PdfLine;
using velmora::testing_support::PdfReadBack;
using velmora::testing_support::StubPrintDialog;

namespace {

// A design report as the window builds it: formatter texts with their leading blanks, one
// empty line, CR LF after every line.
const std::u16string Report =
    u"2nd LPF\r\n"
    u"[Input data]\r\n"
    u"fo = 1kHz   Q = 1.0\r\n"
    u"R1 =  13.000k\u03A9  R2 =  13.000k\u03A9  R3 =  18.000k\u03A9\r\n"
    u"C1 =  33.000nF   C2 =   3.300nF\r\n"
    u"\r\n"
    u"[Result data]\r\n"
    u"fo = 997.404Hz   Q = 986.773m   H=   1.000\r\n";

// The report's lines with text, as pdftotext reads them: words separated by single blanks.
QStringList ReportLines() {
    QStringList lines;
    for (const QString& line : QString::fromStdU16String(Report).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        lines << line.simplified();
    }
    return lines;
}

QStringList Texts(const QList<PdfLine>& lines) {
    QStringList texts;
    for (const PdfLine& line : lines) texts << line.text;
    return texts;
}

constexpr double PointsPerMm = 72.0 / 25.4;

// A printer that writes the job as PDF to path, with an unprintable border (in mm) as a real
// printer's driver would report it.
void SetUpPdfPrinter(QPrinter& printer, const QString& path, int dpi, QMarginsF borderMm) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(printer.setPageMargins(borderMm, QPageLayout::Millimeter));
}

// A printer whose device cannot start a second page.
class PageFailingPrinter : public QPrinter {
public:
    bool newPage() override { return false; }
};

}  // namespace

class PrintTextTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("job.pdf"));
        QFile::remove(path_);
    }

    void linesStartAtTheMargins_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QMarginsF>("border");

        QTest::newRow("600 dpi, whole paper printable") << 600 << QMarginsF(0, 0, 0, 0);
        QTest::newRow("1200 dpi, 5 mm left and 7 mm top unprintable") << 1200 << QMarginsF(5, 7, 5, 7);
        QTest::newRow("300 dpi, 10 mm all round") << 300 << QMarginsF(10, 10, 10, 10);
        QTest::newRow("a border beyond the margins gives a negative origin") << 600 << QMarginsF(25, 30, 25, 30);
    }
    void linesStartAtTheMargins() {
        QFETCH(int, dpi);
        QFETCH(QMarginsF, border);

        // The printer is set up as the user chose it in the dialog.
        QPrinter device;
        Printer printer(device);
        StubPrintDialog dialog;
        dialog.confirm = true;
        dialog.whileOpen = [&](QPrinter& chosen) { SetUpPdfPrinter(chosen, path_, dpi, border); };
        PrintText(Report, dialog, owner_, printer);

        QCOMPARE(dialog.owners, QList<QWidget*>{&owner_});
        const QList<PdfLine> lines = PdfReadBack(path_).Lines();
        QCOMPARE(Texts(lines), ReportLines());

        // The first line's box starts 20 mm from the paper's top and left edges, and so do
        // the others at the left.
        const double tolerance = 0.5 * PointsPerMm;
        QVERIFY2(qAbs(lines.front().box.top() - 20 * PointsPerMm) <= tolerance, qPrintable(QString::number(lines.front().box.top())));
        for (const PdfLine& line : lines) {
            QVERIFY2(qAbs(line.box.left() - 20 * PointsPerMm) <= tolerance, qPrintable(line.text));
        }
        // 9-point text (within the device pixel it is rounded to): pdftotext's box is one em high.
        QVERIFY2(qAbs(lines.front().box.height() - 9.0) <= 72.0 / dpi, qPrintable(QString::number(lines.front().box.height())));
        // The empty line before "[Result data]" adds one character height, 9 points, to the
        // usual line step.
        const double step = lines[4].box.top() - lines[3].box.top();
        const double stepOverEmpty = lines[5].box.top() - lines[4].box.top();
        QVERIFY2(qAbs(stepOverEmpty - step - 9.0) <= 72.0 / dpi, qPrintable(QString::number(stepOverEmpty - step)));
    }

    void jobIsNamedAndSetInTheMinchoFace() {
        QPrinter device;
        SetUpPdfPrinter(device, path_, 600, QMarginsF(5, 5, 5, 5));
        Printer printer(device);
        StubPrintDialog dialog;
        dialog.confirm = true;
        PrintText(Report, dialog, owner_, printer);

        const PdfReadBack pdf(path_);
        QCOMPARE(pdf.Info(QStringLiteral("Title")), QStringLiteral("3ra_Redeza"));
        QCOMPARE(pdf.Info(QStringLiteral("Pages")), QStringLiteral("1"));
        const QStringList fonts = pdf.Fonts();
        QVERIFY2(fonts.size() == 1 && fonts.front().endsWith(QStringLiteral("IPAMincho")), qPrintable(fonts.join(u',')));
    }

    void cancelPrintsNothing() {
        QPrinter device;
        SetUpPdfPrinter(device, path_, 600, QMarginsF(5, 5, 5, 5));
        Printer printer(device);
        const QFont before = printer.Font();
        StubPrintDialog dialog;
        PrintText(Report, dialog, owner_, printer);

        QCOMPARE(dialog.owners, QList<QWidget*>{&owner_});
        QVERIFY(!QFile::exists(path_));
        QVERIFY(!printer.Canvas().isActive());
        QCOMPARE(printer.Font(), before);
    }

    void aJobThatCannotStartIsReported() {
        const QString unwritable = dir_.filePath(QStringLiteral("missing/job.pdf"));
        QPrinter device;
        SetUpPdfPrinter(device, unwritable, 600, QMarginsF(5, 5, 5, 5));
        Printer printer(device);
        const QFont before = printer.Font();
        StubPrintDialog dialog;
        dialog.confirm = true;

        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QString message;
        try {
            PrintText(Report, dialog, owner_, printer);
        } catch (const PrintFailure& failure) {
            message = QString::fromUtf8(failure.what());
        }
        QCOMPARE(message, QStringLiteral("「%1」で印刷ジョブを開始できませんでした。").arg(unwritable));
        QVERIFY(!QFile::exists(unwritable));
        QCOMPARE(printer.Font(), before);
    }

    // A failure inside the job is reported after the job has been closed, with the canvas font
    // put back.
    void aFailedPageClosesTheJobAndRestoresTheFont() {
        PageFailingPrinter device;
        SetUpPdfPrinter(device, path_, 600, QMarginsF(5, 5, 5, 5));
        Printer printer(device);
        const QFont before = printer.Font();
        StubPrintDialog dialog;
        dialog.confirm = true;
        std::u16string longText;
        for (int i = 0; i < 300; ++i) longText += u"line\r\n";

        QString message;
        try {
            PrintText(longText, dialog, owner_, printer);
        } catch (const PrintFailure& failure) {
            message = QString::fromUtf8(failure.what());
        }
        QCOMPARE(message, QStringLiteral("プリンタが次のページを始められませんでした。"));
        QVERIFY(!printer.Canvas().isActive());
        QCOMPARE(printer.Font(), before);
        QCOMPARE(PdfReadBack(path_).Info(QStringLiteral("Pages")), QStringLiteral("1"));
    }

    // Only a job handed to a print queue has an answer to check: a file job after a failed
    // print-system call is no failure.
    void anEarlierPrintSystemErrorDoesNotFailAFileJob() {
        cupsSetServer(qPrintable(dir_.filePath(QStringLiteral("no-daemon.sock"))));
        QVERIFY(cupsGetNamedDest(CUPS_HTTP_DEFAULT, "velmora-no-queue", nullptr) == nullptr);
        cupsSetServer(nullptr);
        QVERIFY(cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE);

        QPrinter device;
        SetUpPdfPrinter(device, path_, 600, QMarginsF(5, 5, 5, 5));
        Printer printer(device);
        StubPrintDialog dialog;
        dialog.confirm = true;
        PrintText(Report, dialog, owner_, printer);

        QCOMPARE(PdfReadBack(path_).Info(QStringLiteral("Pages")), QStringLiteral("1"));
    }

    // The face is set anew for every job on the font the canvas had before.
    void theCanvasFontIsBackAfterAJob() {
        QPrinter device;
        SetUpPdfPrinter(device, path_, 600, QMarginsF(5, 5, 5, 5));
        Printer printer(device);
        QFont italic = printer.Font();
        italic.setItalic(true);
        printer.SetFont(italic);
        StubPrintDialog dialog;
        dialog.confirm = true;

        PrintText(Report, dialog, owner_, printer);
        QCOMPARE(printer.Font(), italic);

        const QString second = dir_.filePath(QStringLiteral("second.pdf"));
        device.setOutputFileName(second);
        PrintText(Report, dialog, owner_, printer);
        QCOMPARE(printer.Font(), italic);
        const QStringList fonts = PdfReadBack(second).Fonts();
        QVERIFY2(fonts.size() == 1 && fonts.front().contains(QStringLiteral("IPAMincho")), qPrintable(fonts.join(u',')));
    }

private:
    QWidget owner_;  // the window the dialog would be modal over
    QTemporaryDir dir_;
    QString path_;
};

QTEST_MAIN(PrintTextTest)
#include "PrintTextTest.moc"
