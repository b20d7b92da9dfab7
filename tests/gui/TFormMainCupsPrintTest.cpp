// Print driven through the window into a real print system: a private CUPS daemon with cups-pdf
// queues, started by with-private-cupsd, which names the daemon's socket (CUPS_SERVER, read by
// libcups), its process and the folder where cups-pdf writes each job as <title>.pdf.
#include <cups/cups.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTest>
#include <cstring>

#include "PdfReadBack.h"
#include "StartedProgram.h"

using velmora::testing_support::PdfReadBack;
using velmora::testing_support::StartedProgram;

namespace {

constexpr double PointsPerMm = 72.0 / 25.4;
constexpr int JobTimeoutMs = 120000;  // ghostscript on a loaded machine

struct QueuedJob {
    QString title;
    ipp_jstate_t state;
};

// Every job the daemon knows on queue, finished or not.
QList<QueuedJob> JobsOn(const QString& queue) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<QueuedJob> found;
    for (int i = 0; i < count; ++i) found.append({QString::fromUtf8(jobs[i].title), jobs[i].state});
    cupsFreeJobs(count, jobs);
    return found;
}

bool Finished(const QList<QueuedJob>& jobs) {
    return !jobs.isEmpty() && jobs.back().state >= IPP_JSTATE_CANCELED;
}

// Whether something accepts connections on the Unix socket at path.
bool Answers(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Stops the daemon and waits until it no longer takes connections; false when it still does
// after 30 seconds.
bool StopPrintSystem() {
    const pid_t daemon = qEnvironmentVariableIntValue("VELMORA_CUPSD_PID");
    if (daemon <= 0 || ::kill(daemon, SIGTERM) != 0) return false;
    const QByteArray socket = qgetenv("CUPS_SERVER");
    for (int i = 0; i < 600; ++i) {
        if (!Answers(socket)) return true;
        QTest::qSleep(50);
    }
    return false;
}

}  // namespace

class TFormMainCupsPrintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER") && !qEnvironmentVariableIsEmpty("VELMORA_CUPSD_PID") &&
                     !qEnvironmentVariableIsEmpty("VELMORA_CUPS_PDF_OUT"),
                 "run through tests/gui/with-private-cupsd");
        output_ = QDir(qEnvironmentVariable("VELMORA_CUPS_PDF_OUT")).filePath(QStringLiteral("3ra_Redeza.pdf"));
    }
    void init() {
        QFile::remove(output_);
        program = std::make_unique<StartedProgram>();
        QVERIFY(program->active);
    }
    void cleanup() { program.reset(); }

    // The queues differ in their printer's unprintable border; the first line stays 20 mm
    // from the paper's top and left edges (the 30 mm border would cut it off on paper).
    void theReportArrivesAsOneA4PageNamed3raRedeza_data() {
        QTest::addColumn<QString>("queue");

        QTest::newRow("whole paper printable") << QStringLiteral("velmora-pdf");
        QTest::newRow("12.7 mm unprintable border") << QStringLiteral("velmora-pdf-12.7mm");
        QTest::newRow("30 mm unprintable border") << QStringLiteral("velmora-pdf-30mm");
    }
    void theReportArrivesAsOneA4PageNamed3raRedeza() {
        QFETCH(QString, queue);
        program->Click("ButtonCalc");
        program->printDialog.confirm = true;
        program->printDialog.whileOpen = [&](QPrinter& printer) { printer.setPrinterName(queue); };
        program->Click("ButtonPrint");

        QCOMPARE(program->boxes.errors, QStringList{});
        QTRY_VERIFY_WITH_TIMEOUT(Finished(JobsOn(queue)), JobTimeoutMs);
        const QList<QueuedJob> jobs = JobsOn(queue);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.front().title, QStringLiteral("3ra_Redeza"));
        QCOMPARE(jobs.front().state, IPP_JSTATE_COMPLETED);

        const PdfReadBack pdf(output_);
        QCOMPARE(pdf.Info(QStringLiteral("Pages")), QStringLiteral("1"));
        const QString pageSize = pdf.Info(QStringLiteral("Page size"));
        QVERIFY2(pageSize.endsWith(QStringLiteral("(A4)")), qPrintable(pageSize));
        // The print system's PostScript round trip leaves text that cannot be read back, so the
        // ink shows where it is: the first line's glyphs start at 20 mm, within half a
        // millimetre for the glyphs' side bearings and the space above the digits.
        const QRectF ink = pdf.InkBox();
        const double tolerance = 0.5 * PointsPerMm;
        QVERIFY2(qAbs(ink.top() - 20 * PointsPerMm) <= tolerance, qPrintable(QString::number(ink.top() / PointsPerMm)));
        QVERIFY2(qAbs(ink.left() - 20 * PointsPerMm) <= tolerance, qPrintable(QString::number(ink.left() / PointsPerMm)));
        const QStringList fonts = pdf.Fonts();
        QVERIFY2(fonts.size() == 1 && fonts.front().contains(QStringLiteral("IPAMincho")), qPrintable(fonts.join(u',')));
    }

    // A job reaches the queue before Print returns, so none there now means none at all.
    void cancelLeavesTheQueueAlone() {
        const QString queue = QStringLiteral("velmora-pdf");
        const qsizetype before = JobsOn(queue).size();
        program->Click("ButtonCalc");
        program->printDialog.whileOpen = [&](QPrinter& printer) { printer.setPrinterName(queue); };
        program->Click("ButtonPrint");

        QCOMPARE(program->printDialog.owners, QList<QWidget*>{program->window.get()});
        QCOMPARE(JobsOn(queue).size(), before);
        QCOMPARE(program->boxes.errors, QStringList{});
    }

    // A queue the running daemon keeps closed: the message says so, in Japanese, and does not
    // blame the connection.
    void aQueueThatTakesNoJobsIsNamedInTheErrorBox() {
        program->Click("ButtonCalc");
        program->printDialog.confirm = true;
        program->printDialog.whileOpen = [&](QPrinter& printer) {
            printer.setPrinterName(QStringLiteral("velmora-pdf-rejecting"));
        };
        program->Click("ButtonPrint");

        QCOMPARE(program->boxes.errors,
                 QStringList{QStringLiteral("プリンタ「velmora-pdf-rejecting」で印刷できませんでした。"
                                            "このプリンタは今ジョブを受け付けていません。")});
        QCOMPARE(program->boxes.owners, QList<QWidget*>{program->window.get()});
        QVERIFY(!QFile::exists(output_));
    }

    // The daemon stops after the dialog opened: the job Print hands over has nowhere to go,
    // and the user is told that the print service cannot be reached (not the socket's errno
    // text). Stops the daemon, so it runs last.
    void aStoppedPrintSystemShowsTheErrorBox() {
        program->Click("ButtonCalc");
        program->printDialog.confirm = true;
        bool stopped = false;
        program->printDialog.whileOpen = [&](QPrinter& printer) {
            printer.setPrinterName(QStringLiteral("velmora-pdf"));
            stopped = StopPrintSystem();
        };
        program->Click("ButtonPrint");

        QVERIFY2(stopped, "the daemon still answers 30 s after SIGTERM");
        QCOMPARE(program->boxes.errors,
                 QStringList{QStringLiteral("プリンタ「velmora-pdf」で印刷できませんでした。"
                                            "印刷サービス (CUPS) に接続できません。")});
        QCOMPARE(program->boxes.owners, QList<QWidget*>{program->window.get()});
        QVERIFY(!QFile::exists(output_));
    }

private:
    std::unique_ptr<StartedProgram> program;
    QString output_;  // where cups-pdf writes a job titled 3ra_Redeza
};

QTEST_MAIN(TFormMainCupsPrintTest)
#include "TFormMainCupsPrintTest.moc"
