#include "characteristics/FrequencyTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/Characteristics.h"
#include "characteristics/BodeChart.h"
#include "characteristics/EngineeringText.h"
#include "numeric/Real.h"

namespace velmora {

namespace {

QLineEdit* RangeField(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(81);
    return edit;
}

// The marker on the gain curve at frequency f.
BodeMarker MarkerAt(const ShownParts& shown, const analysis::OpAmp& opamp, double f) {
    return {f, 20 * std::log10(std::abs(analysis::Response(shown.form, shown.parts, opamp, f)))};
}

}  // namespace

FrequencyTab::FrequencyTab(QWidget* parent) : QWidget(parent) {
    EditFrom = RangeField("EditFrom");
    EditTo = RangeField("EditTo");
    CheckGroupDelay = new QCheckBox(QStringLiteral("位相の代わりに群遅延"));
    CheckGroupDelay->setObjectName(QStringLiteral("CheckGroupDelay"));
    LabelHint = NewHintLabel("LabelSweepHint");
    chart_ = new BodeChart;
    LabelReadout = new QLabel(QStringLiteral(" "));
    LabelReadout->setObjectName(QStringLiteral("LabelReadout"));

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("掃引")));
    range->addWidget(EditFrom);
    range->addWidget(new QLabel(QStringLiteral("Hz から")));
    range->addWidget(EditTo);
    range->addWidget(new QLabel(QStringLiteral("Hz まで")));
    range->addSpacing(16);
    range->addWidget(CheckGroupDelay);
    range->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addWidget(LabelHint);
    layout->addWidget(chart_, 1);
    layout->addWidget(LabelReadout);

    connect(EditFrom, &QLineEdit::editingFinished, this, &FrequencyTab::Draw);
    connect(EditTo, &QLineEdit::editingFinished, this, &FrequencyTab::Draw);
    connect(CheckGroupDelay, &QCheckBox::toggled, chart_, &BodeChart::SetGroupDelay);
    connect(chart_, &BodeChart::Readout, this, [this](const QString& text) {
        LabelReadout->setText(text.isEmpty() ? QStringLiteral(" ") : text);
    });
}

void FrequencyTab::ShowResult(const ShownParts& parts, const std::optional<analysis::OpAmp>& real) {
    parts_ = parts;
    real_ = real;
    try {
        const double fo = NaturalFrequency(parts.form, parts.parts);
        EditFrom->setText(EngText(fo / 100));
        EditTo->setText(EngText(fo * 100));
    } catch (const ArithmeticFault&) {
        EditFrom->clear();
        EditTo->clear();
    }
    Draw();
}

void FrequencyTab::ShowOpAmp(const std::optional<analysis::OpAmp>& real) {
    real_ = real;
    Draw();
}

void FrequencyTab::ShowNothing(const QString& why) {
    parts_.reset();
    shownSweep_.clear();
    chart_->Clear();
    LabelHint->setText(why);
    LabelHint->show();
    emit Drawn();
}

void FrequencyTab::Draw() {
    if (!parts_) return;
    const double from = ReadEng(EditFrom->text());
    const double to = ReadEng(EditTo->text());
    if (!(from > 0 && to > from && std::isfinite(to))) {
        LabelHint->setText(QStringLiteral("掃引範囲には 0 より大きい周波数を、開始 < 終了 となるように入れてください (例 10 と 100k)。"));
        LabelHint->show();
        return;
    }
    try {
        const analysis::OpAmp shown = real_.value_or(analysis::OpAmp::Ideal());
        BodeData data;
        data.ideal = analysis::Sweep(parts_->form, parts_->parts, analysis::OpAmp::Ideal(), from, to, Points);
        if (real_) data.real = analysis::Sweep(parts_->form, parts_->parts, *real_, from, to, Points);
        const auto inRange = [&](double f) { return f >= from && f <= to; };
        const double fo = analysis::DominantPoles(parts_->form, parts_->parts, shown).fo;
        if (inRange(fo)) data.fo.push_back(MarkerAt(*parts_, shown, fo));
        const auto f3db = analysis::MinusThreeDbFrequency(parts_->form, parts_->parts, shown);
        if (f3db && inRange(*f3db)) data.minus3Db.push_back(MarkerAt(*parts_, shown, *f3db));
        const auto peak = analysis::FindPeak(parts_->form, parts_->parts, shown);
        if (peak && inRange(peak->f)) data.peak.push_back({peak->f, peak->gain_db});
        from_ = from;
        to_ = to;
        shownSweep_ = real_ ? data.real : data.ideal;
        chart_->Show(std::move(data));
        LabelHint->hide();
    } catch (const ArithmeticFault& fault) {
        shownSweep_.clear();
        chart_->Clear();
        LabelHint->setText(QStringLiteral("この部品では周波数特性を計算できません (%1)。").arg(QString::fromUtf8(fault.what())));
        LabelHint->show();
    }
    emit Drawn();
}

}  // namespace velmora
