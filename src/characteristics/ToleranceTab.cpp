#include "characteristics/ToleranceTab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <cmath>

#include "characteristics/BodeChart.h"
#include "characteristics/EngineeringText.h"
#include "characteristics/FrequencyTab.h"
#include "characteristics/HistogramChart.h"
#include "characteristics/ResultTable.h"
#include "numeric/Real.h"

namespace velmora {

namespace {

constexpr double MaxSamples = 1e6;
constexpr int ProgressSteps = 1000;

enum Column { Nominal, McMin, Mc2_5, Mc97_5, McMax, CornerMin, CornerMax, ColumnCount };

QLineEdit* NumberField(const char* name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(120);
    return edit;
}

// Percent text as a relative tolerance, or none: above 0 and at most 50 %, as velmora-cli takes
// it (a uniform draw at 100 % could reach zero).
std::optional<double> ReadPercent(const QLineEdit& edit) {
    const double percent = ReadEng(edit.text());
    if (!(percent > 0 && percent <= 50)) return std::nullopt;
    return percent / 100;
}

bool SameOpAmp(const analysis::OpAmp& a, const analysis::OpAmp& b) {
    return a.ideal == b.ideal && a.gbw == b.gbw && a.a0 == b.a0;
}

QString DistributionText(analysis::Distribution dist) {
    return dist == analysis::Distribution::Uniform ? QStringLiteral("一様分布") : QStringLiteral("正規分布");
}

}  // namespace

ToleranceTab::ToleranceTab(FrequencyTab& frequency, QWidget* parent) : QWidget(parent), frequency_(frequency) {
    EditTolR = NumberField("EditTolR", QStringLiteral("1"));
    EditTolC = NumberField("EditTolC", QStringLiteral("5"));
    ComboDistribution = new QComboBox;
    ComboDistribution->setObjectName(QStringLiteral("ComboDistribution"));
    ComboDistribution->addItem(QStringLiteral("一様"));
    ComboDistribution->addItem(QStringLiteral("正規 (±公差 = 3σ)"));
    EditSamples = NumberField("EditSamples", QStringLiteral("10000"));
    ButtonRun = new QPushButton(QStringLiteral("実行(&R)"));
    ButtonRun->setObjectName(QStringLiteral("ButtonRunTolerance"));
    ButtonCancel = new QPushButton(QStringLiteral("中止(&C)"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancelTolerance"));
    ProgressRun = new QProgressBar;
    ProgressRun->setObjectName(QStringLiteral("ProgressTolerance"));
    ProgressRun->setRange(0, ProgressSteps);
    ProgressRun->setValue(0);
    LabelHint = NewHintLabel("LabelToleranceHint");

    TableSpread = NewResultTable("TableSpread", {QStringLiteral("fo (Hz)"), QStringLiteral("Q"), QStringLiteral("H")},
                                 {QStringLiteral("公称"), QStringLiteral("MC 最小"), QStringLiteral("MC 2.5 %"),
                                  QStringLiteral("MC 97.5 %"), QStringLiteral("MC 最大"), QStringLiteral("コーナー最小"),
                                  QStringLiteral("コーナー最大")});
    HistogramFo = new HistogramChart(QStringLiteral("fo (Hz)"));
    HistogramFo->setObjectName(QStringLiteral("HistogramFo"));
    HistogramQ = new HistogramChart(QStringLiteral("Q"));
    HistogramQ->setObjectName(QStringLiteral("HistogramQ"));
    for (HistogramChart* chart : {HistogramFo, HistogramQ}) chart->setMinimumHeight(150);
    LabelStatus = new QLabel;
    LabelStatus->setObjectName(QStringLiteral("LabelToleranceStatus"));
    LabelStatus->setWordWrap(true);
    LabelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("抵抗の公差 (±%)"), EditTolR);
    fields->addRow(QStringLiteral("コンデンサの公差 (±%)"), EditTolC);
    fields->addRow(QStringLiteral("分布"), ComboDistribution);
    fields->addRow(QStringLiteral("サンプル数"), EditSamples);
    auto* run = new QHBoxLayout;
    run->addWidget(ButtonRun);
    run->addWidget(ButtonCancel);
    run->addWidget(ProgressRun, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(LabelHint);
    layout->addLayout(run);
    layout->addWidget(new QLabel(QStringLiteral("MC: モンテカルロ法の範囲　コーナー: 各部品を ±公差 の端に置いた全組み合わせの範囲")));
    layout->addWidget(TableSpread);
    layout->addWidget(LabelStatus);
    auto* histograms = new QHBoxLayout;
    histograms->addWidget(HistogramFo);
    histograms->addWidget(HistogramQ);
    layout->addLayout(histograms, 1);

    for (QLineEdit* edit : {EditTolR, EditTolC, EditSamples}) {
        connect(edit, &QLineEdit::textChanged, this, [this] {
            ReadFields();
            UpdateButtons();
        });
    }
    connect(ButtonRun, &QPushButton::clicked, this, &ToleranceTab::Run);
    connect(ButtonCancel, &QPushButton::clicked, this, &ToleranceTab::Stop);
    connect(&watcher_, &QFutureWatcher<ToleranceOutcome>::progressValueChanged, ProgressRun, &QProgressBar::setValue);
    connect(&watcher_, &QFutureWatcher<ToleranceOutcome>::progressTextChanged, ProgressRun, &QProgressBar::setFormat);
    connect(&watcher_, &QFutureWatcher<ToleranceOutcome>::finished, this, &ToleranceTab::Finished);
    connect(&frequency_, &FrequencyTab::Drawn, this, &ToleranceTab::PlotRedrawn);
    Show(std::nullopt);
}

ToleranceTab::~ToleranceTab() {
    cancel_ = true;
    watcher_.waitForFinished();
}

void ToleranceTab::Show(const std::optional<ShownParts>& parts) {
    parts_ = parts;
    if (runningJob_) {
        cancel_ = true;
        stale_ = true;
    }
    TableSpread->clearContents();
    ClearResults();
    if (parts_) {
        try {
            const SecondOrder nominal = AnalyseParts(parts_->form, parts_->parts);
            const double values[] = {nominal.fo, nominal.Q, nominal.H};
            for (int row = 0; row < 3; ++row) {
                auto* item = new QTableWidgetItem(EngText(values[row]));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                TableSpread->setItem(row, Nominal, item);
            }
        } catch (const ArithmeticFault& fault) {
            LabelStatus->setText(QStringLiteral("この部品では fo, Q, H を計算できません (%1)。").arg(QString::fromUtf8(fault.what())));
        }
    }
    UpdateButtons();
}

void ToleranceTab::Stop() {
    if (!runningJob_ || cancel_) return;
    cancel_ = true;
    LabelStatus->setText(QStringLiteral("中止しています…"));
    ButtonCancel->setEnabled(false);
}

std::optional<ToleranceJob> ToleranceTab::ReadFields() {
    QStringList hints;
    const auto r = ReadPercent(*EditTolR);
    const auto c = ReadPercent(*EditTolC);
    if (!r) hints << QStringLiteral("抵抗の公差には 0 より大きく 50 以下の % を入れてください (例 1)。");
    if (!c) hints << QStringLiteral("コンデンサの公差には 0 より大きく 50 以下の % を入れてください (例 5)。");
    const double samples = ReadEng(EditSamples->text());
    const bool samplesGood = samples >= 1 && samples <= MaxSamples && samples == std::floor(samples);
    if (!samplesGood) hints << QStringLiteral("サンプル数には 1 から 1000000 までの整数を入れてください (例 10000)。");
    LabelHint->setText(hints.join(u'\n'));
    LabelHint->setVisible(!hints.isEmpty());
    if (!hints.isEmpty() || !parts_) return std::nullopt;
    ToleranceJob job;
    job.shown = *parts_;
    job.tol = {*r, *c,
               ComboDistribution->currentIndex() == 0 ? analysis::Distribution::Uniform : analysis::Distribution::Normal};
    job.samples = static_cast<std::size_t>(samples);
    job.opamp = frequency_.Real().value_or(analysis::OpAmp::Ideal());
    job.from = frequency_.From();
    job.to = frequency_.To();
    job.points = frequency_.ShownSweep().empty() ? 0 : FrequencyTab::Points;  // no plot: no envelope
    return job;
}

void ToleranceTab::Run() {
    if (runningJob_) return;
    const std::optional<ToleranceJob> job = ReadFields();
    if (!job) return;
    ClearResults();
    runningJob_ = job;
    cancel_ = false;
    stale_ = false;
    ProgressRun->setValue(0);
    watcher_.setFuture(QtConcurrent::run([job = *job, cancel = &cancel_](QPromise<ToleranceOutcome>& promise) {
        promise.setProgressRange(0, ProgressSteps);
        promise.addResult(RunToleranceJob(job, *cancel, [&promise](TolerancePhase phase, double fraction) {
            promise.setProgressValueAndText(
                static_cast<int>(fraction * ProgressSteps),
                phase == TolerancePhase::MonteCarlo ? QStringLiteral("モンテカルロ %p%") : QStringLiteral("ゲイン包絡線 %p%"));
        }));
    }));
    LabelStatus->setText(QStringLiteral("計算中…"));
    UpdateButtons();
}

void ToleranceTab::Finished() {
    const ToleranceJob job = *runningJob_;
    runningJob_.reset();
    ProgressRun->setValue(0);
    ProgressRun->setFormat(QStringLiteral("%p%"));
    const bool stale = stale_;
    stale_ = false;
    if (!stale) {
        const ToleranceOutcome outcome = watcher_.result();
        if (outcome.cancelled) {
            LabelStatus->setText(QStringLiteral("中止しました。"));
        } else {
            ShowOutcome(job, outcome);
        }
    }
    UpdateButtons();
}

void ToleranceTab::ShowOutcome(const ToleranceJob& job, const ToleranceOutcome& outcome) {
    const analysis::MonteCarloResult& mc = outcome.monteCarlo;
    const analysis::CornerResult& corners = outcome.corners;
    const analysis::Spread* spreads[] = {&mc.fo, &mc.Q, &mc.H};
    const analysis::Extent* extents[] = {&corners.fo, &corners.Q, &corners.H};
    for (int row = 0; row < 3; ++row) {
        const double values[] = {spreads[row]->min, spreads[row]->p2_5, spreads[row]->p97_5, spreads[row]->max,
                                 extents[row]->min, extents[row]->max};
        for (int column = McMin; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(EngText(values[column - McMin]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TableSpread->setItem(row, column, item);
        }
    }
    HistogramFo->Show(mc.foHistogram);
    HistogramQ->Show(mc.QHistogram);
    QString status = QStringLiteral("抵抗 ±%1 %、コンデンサ ±%2 %、%3、%4 サンプル (シード %5) の結果です。")
                         .arg(job.tol.r * 100)
                         .arg(job.tol.c * 100)
                         .arg(DistributionText(job.tol.dist))
                         .arg(mc.samples)
                         .arg(ToleranceSeed);
    if (corners.faulted > 0 || mc.faulted > 0 || outcome.envelope.faulted > 0) {
        status += QStringLiteral("\n演算エラーのため除外: コーナー %1 個、サンプル %2 個、包絡線のサンプル %3 個。")
                      .arg(corners.faulted)
                      .arg(mc.faulted)
                      .arg(outcome.envelope.faulted);
    }
    if (outcome.envelope.points.empty()) {
        status += QStringLiteral("\nゲイン包絡線は計算できませんでした。");
    } else if (!PlotShows(job)) {
        status += QStringLiteral("\n計算中に掃引範囲かオペアンプが変わったため、ゲイン包絡線は表示していません。");
    } else {
        envelopeJob_ = job;
        envelope_ = outcome.envelope.points;
        frequency_.Chart().ShowEnvelope(envelope_);
        status += QStringLiteral("\nゲイン包絡線 (%1 サンプル) を「周波数特性」のグラフに表示しています。")
                      .arg(outcome.envelope.samples);
    }
    LabelStatus->setText(status);
}

void ToleranceTab::ClearResults() {
    for (int row = 0; row < 3; ++row) {
        for (int column = McMin; column < ColumnCount; ++column) delete TableSpread->takeItem(row, column);
    }
    LabelStatus->clear();
    HistogramFo->Clear();
    HistogramQ->Clear();
    envelopeJob_.reset();
    envelope_.clear();
    frequency_.Chart().ShowEnvelope({});
}

bool ToleranceTab::PlotShows(const ToleranceJob& job) const {
    return !frequency_.ShownSweep().empty() && job.from == frequency_.From() && job.to == frequency_.To() &&
           SameOpAmp(job.opamp, frequency_.Real().value_or(analysis::OpAmp::Ideal()));
}

void ToleranceTab::PlotRedrawn() {
    if (envelope_.empty()) return;
    if (PlotShows(*envelopeJob_)) {
        frequency_.Chart().ShowEnvelope(envelope_);
    } else {
        envelopeJob_.reset();
        envelope_.clear();
        LabelStatus->setText(LabelStatus->text() +
                             QStringLiteral("\n掃引範囲かオペアンプが変わったため、ゲイン包絡線を消しました。"
                                            "もう一度実行すると描き直します。"));
    }
}

void ToleranceTab::UpdateButtons() {
    const bool running = runningJob_.has_value();
    ButtonRun->setEnabled(!running && parts_ && LabelHint->isHidden());
    ButtonCancel->setEnabled(running && !cancel_);
}

}  // namespace velmora
