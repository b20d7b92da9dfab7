// Exports of the characteristics window through Qt's own save dialog: a netlist that ngspice
// runs, the sweep as CSV, the plot as PNG and SVG that load again; Cancel writes nothing; a
// file that cannot be written gives the reason in the window and leaves nothing behind.
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <charconv>
#include <cmath>
#include <functional>
#include <csignal>
#include <sys/resource.h>

#include "SaveDialogDriver.h"
#include "StartedProgram.h"
#include "analysis/Response.h"
#include "notation/ParseEng.h"

using velmora::testing_support::StartedProgram;
namespace analysis = velmora::analysis;

namespace {

// Limits the size of the files the process writes (as a full disk would) while it lives; a
// write past the limit then fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes) {
        if (bytes == 0) return;
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(bytes), old_.rlim_max};
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!active_) qFatal("setrlimit(RLIMIT_FSIZE) failed");
    }
    ~FileSizeLimit() {
        if (active_) setrlimit(RLIMIT_FSIZE, &old_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    bool active_ = false;
};

}  // namespace

class CharacteristicsExportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt's file dialog remembers its folders in the user's settings; keep them out of there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup() { program.reset(); }

    void netlistRunsInNgspice();
    void csvHoldsTheSweep();
    void plotAsPngAndSvg_data();
    void plotAsPngAndSvg();
    void cancelWritesNothing();
    void newResultClearsTheExportLine();
    void dialogSuggestsAFileNameOfTheFormFoAndQ();
    void unwritableFileGivesTheReasonAndLeavesNothing_data();
    void unwritableFileGivesTheReasonAndLeavesNothing();

private:
    template <class T = QWidget>
    T* Find(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    void SaveThrough(const char* button, const QString& path, const QString& filter = QString(),
                     const std::function<void()>& beforeAccept = {}) const {
        velmora::testing_support::SaveThrough(Find(button), path, filter, beforeAccept);
    }
    QString Status() const { return Find<QLabel>("LabelExportStatus")->text(); }

    std::unique_ptr<StartedProgram> program;
    QWidget* window = nullptr;
    std::unique_ptr<QTemporaryDir> folder;  // a fresh one per test
};

void CharacteristicsExportTest::init() {
    folder = std::make_unique<QTemporaryDir>();
    program = std::make_unique<StartedProgram>();
    program->Click("ButtonCalc");
    window = program->OpenCharacteristics();
    QVERIFY(window);
    QVERIFY(folder->isValid());
}

void CharacteristicsExportTest::netlistRunsInNgspice() {
    const QString ngspice = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (ngspice.isEmpty()) QFAIL("ngspice is not installed (Debian package ngspice, see scripts/install-deps)");
    const QString path = folder->filePath(QStringLiteral("filter"));  // the dialog's filter adds ".cir"
    SaveThrough("ButtonSaveSpice", path);
    QVERIFY2(Status().startsWith(QStringLiteral("保存しました")), qPrintable(Status()));
    QVERIFY(QFile::exists(path + ".cir"));

    QProcess run;
    run.setWorkingDirectory(folder->path());
    run.start(ngspice, {QStringLiteral("-b"), path + ".cir"});
    QVERIFY(run.waitForFinished(60000));
    const QByteArray output = run.readAllStandardOutput();
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    QVERIFY2(output.contains("vdb(out)"), output.left(2000).constData());
}

void CharacteristicsExportTest::csvHoldsTheSweep() {
    const QString path = folder->filePath(QStringLiteral("sweep.csv"));
    SaveThrough("ButtonSaveCsv", path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.front(), QByteArray("f_hz,gain_db,phase_deg,group_delay_s"));
    QCOMPARE(lines.size(), 1 + 401 + 1);  // header, points, the empty text after the last line end
    QVERIFY(lines.back().isEmpty());

    const auto read = [&](const char* name) { return velmora::ParseEng(program->TextOf(name).toStdU16String()); };
    const velmora::FilterParts parts{read("EditR1"), read("EditR2"), read("EditR3"), read("EditC1"), read("EditC2"), 0};
    const auto range = [&](const char* name) { return velmora::ParseEng(Find<QLineEdit>(name)->text().toStdU16String()); };
    const auto sweep = analysis::Sweep(velmora::FilterForm::LowPass, parts, analysis::OpAmp::Ideal(),
                                       range("EditFrom"), range("EditTo"), 401);
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        const QList<QByteArray> cells = lines[qsizetype(i) + 1].split(',');
        QCOMPARE(cells.size(), 4);
        const double expected[] = {sweep[i].f_hz, sweep[i].gain_db, sweep[i].phase_deg, sweep[i].group_delay_s};
        for (int c = 0; c < 4; ++c) {
            double value = 0;
            std::from_chars(cells[c].constData(), cells[c].constData() + cells[c].size(), value);
            QCOMPARE(value, expected[c]);  // shortest round-trip text: the same double
        }
    }
}

void CharacteristicsExportTest::plotAsPngAndSvg_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("scale");
    QTest::newRow("PNG by its suffix") << "plot.png" << QString() << 1;
    QTest::newRow("PNG at twice the resolution") << "plot.png" << QStringLiteral("PNG 画像、2 倍の解像度 (*.png)") << 2;
    QTest::newRow("SVG by its suffix") << "plot.svg" << QString() << 1;
    QTest::newRow("SVG by the dialog's filter") << "plot" << QStringLiteral("SVG 図 (*.svg)") << 1;
}

// The plot as shown, a caption of the parts, fo, Q, H and the op-amp under it; the SVG names
// fonts a viewer has and keeps each line of text whole, so that a second renderer reads it.
void CharacteristicsExportTest::plotAsPngAndSvg() {
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(int, scale);
    SaveThrough("ButtonSavePlot", folder->filePath(name), filter);
    const QWidget* chart = Find("BodeChart");
    if (name.endsWith(".png")) {
        const QImage image(folder->filePath(name));
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), chart->width() * chart->devicePixelRatio() * scale);
        QVERIFY(image.height() > chart->height() * chart->devicePixelRatio() * scale);  // the caption under it
        return;
    }
    const QString path = folder->filePath(name.endsWith(".svg") ? name : name + ".svg");
    QSvgRenderer svg(path);
    QVERIFY2(svg.isValid(), qPrintable(path));
    QCOMPARE(svg.viewBox().width(), chart->width());
    QVERIFY(svg.viewBox().height() > chart->height());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains(QStringLiteral("Sans Serif")));
    QVERIFY(text.contains(QStringLiteral("IPAGothic")));
    QVERIFY2(text.contains(QStringLiteral("ゲイン (dB)")), "the axis title is one run of text");
    QVERIFY(text.contains(QStringLiteral("LPF　R1 = ")));
    QVERIFY(text.contains(QStringLiteral("fo = ")) && text.contains(QStringLiteral("オペアンプ: 理想")));

    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    QVERIFY2(!rsvg.isEmpty(), "rsvg-convert is missing (scripts/install-deps installs librsvg2-bin)");
    QProcess run;
    run.start(rsvg, {QStringLiteral("-o"), path + QStringLiteral(".png"), path});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAllStandardError().constData());
    const QImage drawn(path + QStringLiteral(".png"));  // in its own units: the same shape
    QVERIFY(!drawn.isNull());
    QVERIFY(std::abs(double(drawn.width()) / drawn.height() - svg.viewBox().width() / double(svg.viewBox().height())) < 0.01);
}

// The line about the last export belongs to the last result: a new one clears it.
void CharacteristicsExportTest::newResultClearsTheExportLine() {
    SaveThrough("ButtonSaveCsv", folder->filePath(QStringLiteral("sweep.csv")));
    QVERIFY2(Status().startsWith(QStringLiteral("保存しました")), qPrintable(Status()));
    program->Click("ButtonCalc");
    QVERIFY2(Status().isEmpty(), qPrintable(Status()));
}

// The save dialogs suggest a name of the form, fo and Q of the shown parts (form_fo_Q).
void CharacteristicsExportTest::dialogSuggestsAFileNameOfTheFormFoAndQ() {
    for (const auto& [button, name] : {std::pair{"ButtonSavePlot", "LPF_997.007Hz_Q0.987215"},
                                       {"ButtonSaveCsv", "LPF_997.007Hz_Q0.987215_sweep"}}) {
        QString suggested;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            suggested = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        poll.start(10);
        QTest::mouseClick(Find(button), Qt::LeftButton);
        QCOMPARE(suggested, QString::fromUtf8(name));
    }
}

void CharacteristicsExportTest::cancelWritesNothing() {
    SaveThrough("ButtonSaveCsv", QString());
    QVERIFY(Status().isEmpty());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void CharacteristicsExportTest::unwritableFileGivesTheReasonAndLeavesNothing_data() {
    QTest::addColumn<bool>("folderGone");  // the folder is removed once the name is chosen
    QTest::addColumn<qint64>("sizeLimit");  // of the files the process may write; 0: none
    // Another program (or an unplugged disk) took the folder away: no user can write there.
    QTest::newRow("folder gone") << true << qint64(0);
    // The disk fills up part way through the file.
    QTest::newRow("disk full") << false << qint64(4096);
}

void CharacteristicsExportTest::unwritableFileGivesTheReasonAndLeavesNothing() {
    QFETCH(bool, folderGone);
    QFETCH(qint64, sizeLimit);
    const QString sub = folder->filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkdir(sub));
    QFile kept(folder->filePath(QStringLiteral("kept.csv")));
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
    kept.close();
    const QString path = sub + QStringLiteral("/sweep.csv");
    {
        const FileSizeLimit limit(sizeLimit);
        SaveThrough("ButtonSaveCsv", path, QString(), [&] {
            if (folderGone) QVERIFY(QDir(sub).removeRecursively());
        });
    }
    QVERIFY2(Status().startsWith(QStringLiteral("保存できませんでした: ") + path + QStringLiteral(" (")), qPrintable(Status()));
    QVERIFY(program->boxes.errors.isEmpty() && program->boxes.warnings.isEmpty());
    const QStringList left = folderGone ? QStringList{QStringLiteral("kept.csv")}
                                        : QStringList{QStringLiteral("kept.csv"), QStringLiteral("sub")};
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);
    if (!folderGone) QCOMPARE(QDir(sub).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

QTEST_MAIN(CharacteristicsExportTest)
#include "CharacteristicsExportTest.moc"
