#include "characteristics/BodeChart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "characteristics/EngineeringText.h"
#include "characteristics/FrequencyAxis.h"

namespace velmora {

namespace {

using analysis::SweepPoint;

// Group delays are drawn in the largest of these units that keeps the values at or above 1.
struct DelayUnit {
    double seconds;
    const char* name;
};
constexpr DelayUnit DelayUnits[] = {{1, "s"}, {1e-3, "ms"}, {1e-6, "µs"}, {1e-9, "ns"}};

DelayUnit UnitFor(double largest) {
    for (const DelayUnit& unit : DelayUnits) {
        if (largest >= unit.seconds) return unit;
    }
    return DelayUnits[std::size(DelayUnits) - 1];
}

QLineSeries* AddLine(QChart& chart, const QString& name, const QColor& colour, Qt::PenStyle style) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, 2, style));
    chart.addSeries(series);
    return series;
}

// A band between two curves of the envelope, in translucent green so the curves show through.
QAreaSeries* AddBand(QChart& chart, const QString& name, int alpha) {
    auto* band = new QAreaSeries;
    band->setUpperSeries(new QLineSeries(band));  // the area series does not own its edges
    band->setLowerSeries(new QLineSeries(band));
    band->setName(name);
    band->setPen(Qt::NoPen);
    band->setBrush(QColor(0x30, 0xa0, 0x60, alpha));
    chart.addSeries(band);
    return band;
}

void SetBand(QAreaSeries& band, const std::vector<analysis::EnvelopePoint>& envelope,
             double analysis::EnvelopePoint::*lower, double analysis::EnvelopePoint::*upper) {
    QList<QPointF> low, high;
    for (const analysis::EnvelopePoint& p : envelope) {
        low.append({std::log10(p.f_hz), p.*lower});
        high.append({std::log10(p.f_hz), p.*upper});
    }
    band.lowerSeries()->replace(low);
    band.upperSeries()->replace(high);
    band.setVisible(!envelope.empty());
    // Named in the title instead: the legend is one line of equal cells, and two more entries
    // would elide every name in it.
    for (QLegendMarker* marker : band.chart()->legend()->markers(&band)) marker->setVisible(false);
}

QScatterSeries* AddMarker(QChart& chart, const QString& name, const QColor& colour,
                          QScatterSeries::MarkerShape shape) {
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setColor(colour);
    series->setBorderColor(Qt::black);
    series->setMarkerShape(shape);
    series->setMarkerSize(10);
    chart.addSeries(series);
    return series;
}

void SetPoints(QLineSeries& series, const std::vector<SweepPoint>& sweep, double (*y)(const SweepPoint&),
               double scale = 1) {
    QList<QPointF> points;
    points.reserve(qsizetype(sweep.size()));
    for (const SweepPoint& p : sweep) points.append({std::log10(p.f_hz), y(p) / scale});
    series.replace(points);
}

void SetMarkers(QScatterSeries& series, const std::vector<BodeMarker>& markers) {
    QList<QPointF> points;
    for (const BodeMarker& m : markers) points.append({std::log10(m.f), m.gainDb});
    series.replace(points);
}

// Axis limits on a round step (0: Qt's nice numbers from zero) that hold every value of the
// series. The step grows as 1, 2, 5 times its power of ten until at most ten steps span the range,
// so every label is a round number with room to be read.
void FitAxis(QValueAxis& axis, std::initializer_list<const QLineSeries*> series, double step) {
    double low = INFINITY, high = -INFINITY;
    for (const QLineSeries* s : series) {
        for (const QPointF& p : s->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    if (!std::isfinite(low)) return;
    if (step == 0) {  // no natural step: from zero, on Qt's nice numbers
        axis.setRange(std::min(low, 0.0), std::max(high, std::min(low, 0.0) + 1e-300));
        axis.applyNiceNumbers();
        return;
    }
    for (int grow = 0; (high - low) / step > 10; ++grow) step *= grow % 3 == 1 ? 2.5 : 2;
    low = std::floor(low / step) * step;
    high = std::max(std::ceil(high / step) * step, low + step);
    axis.setRange(low, high);
    axis.setTickCount(int(std::lround((high - low) / step)) + 1);
}

}  // namespace

BodeChart::BodeChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("BodeChart"));
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    auto* chart = new QChart;
    chart->setFont(font());
    chart->legend()->setFont(font());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setTitleFont(font());


    idealGain_ = AddLine(*chart, QStringLiteral("ゲイン (理想)"), QColor(0x1f, 0x5f, 0xbf), Qt::SolidLine);
    idealRight_ = AddLine(*chart, QStringLiteral("位相 (理想)"), QColor(0x1f, 0x5f, 0xbf), Qt::DashLine);
    realGain_ = AddLine(*chart, QStringLiteral("ゲイン (GBW)"), QColor(0xc0, 0x30, 0x20), Qt::SolidLine);
    realRight_ = AddLine(*chart, QStringLiteral("位相 (GBW)"), QColor(0xc0, 0x30, 0x20), Qt::DashLine);
    // Over the curves: a band a few tenths of a dB wide would vanish under them.
    envelopeRange_ = AddBand(*chart, QStringLiteral("ばらつき (最小…最大)"), 70);
    envelopeBand_ = AddBand(*chart, QStringLiteral("ばらつき (2.5…97.5 %)"), 110);
    envelopeRange_->setObjectName(QStringLiteral("EnvelopeRange"));
    envelopeBand_->setObjectName(QStringLiteral("EnvelopeBand"));
    markerFo_ = AddMarker(*chart, QStringLiteral("fo"), QColor(0x20, 0xa0, 0x40), QScatterSeries::MarkerShapeCircle);
    marker3Db_ = AddMarker(*chart, QStringLiteral("−3 dB"), QColor(0xf0, 0xc0, 0x20), QScatterSeries::MarkerShapeRectangle);
    markerPeak_ = AddMarker(*chart, QStringLiteral("ピーク"), QColor(0xa0, 0x40, 0xc0), QScatterSeries::MarkerShapeCircle);
    idealGain_->setObjectName(QStringLiteral("IdealGain"));
    idealRight_->setObjectName(QStringLiteral("IdealPhase"));
    realGain_->setObjectName(QStringLiteral("RealGain"));
    realRight_->setObjectName(QStringLiteral("RealPhase"));
    markerFo_->setObjectName(QStringLiteral("MarkerFo"));
    marker3Db_->setObjectName(QStringLiteral("Marker3dB"));
    markerPeak_->setObjectName(QStringLiteral("MarkerPeak"));

    axisFrequency_ = new QCategoryAxis;
    axisFrequency_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisFrequency_->setTitleText(QStringLiteral("周波数 (Hz)"));
    axisGain_ = new QValueAxis;
    axisGain_->setTitleText(QStringLiteral("ゲイン (dB)"));
    axisGain_->setLabelFormat(QStringLiteral("%.0f"));
    axisRight_ = new QValueAxis;
    axisRight_->setLabelFormat(QStringLiteral("%g"));
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{axisFrequency_, axisGain_, axisRight_}) {
        axis->setLabelsFont(font());
        axis->setTitleFont(font());
    }
    chart->addAxis(axisFrequency_, Qt::AlignBottom);
    chart->addAxis(axisGain_, Qt::AlignLeft);
    chart->addAxis(axisRight_, Qt::AlignRight);
    for (QAbstractSeries* s : chart->series()) s->attachAxis(axisFrequency_);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(envelopeRange_), static_cast<QAbstractSeries*>(envelopeBand_),
                               static_cast<QAbstractSeries*>(idealGain_), static_cast<QAbstractSeries*>(realGain_),
                               static_cast<QAbstractSeries*>(markerFo_), static_cast<QAbstractSeries*>(marker3Db_),
                               static_cast<QAbstractSeries*>(markerPeak_)}) {
        s->attachAxis(axisGain_);
    }
    idealRight_->attachAxis(axisRight_);
    realRight_->attachAxis(axisRight_);
    // The view starts out with a chart of its own, which setChart releases without deleting.
    QChart* initial = this->chart();
    setChart(chart);
    delete initial;
    Clear();
}

void BodeChart::Show(BodeData data) {
    data_ = std::move(data);
    Redraw();
}

void BodeChart::Clear() { Show({}); }

void BodeChart::ShowEnvelope(std::vector<analysis::EnvelopePoint> envelope) {
    data_.envelope = std::move(envelope);
    Redraw();
}

void BodeChart::SetGroupDelay(bool shown) {
    groupDelay_ = shown;
    Redraw();
}

void BodeChart::Redraw() {
    const bool real = !data_.real.empty();
    SetPoints(*idealGain_, data_.ideal, [](const SweepPoint& p) { return p.gain_db; });
    SetPoints(*realGain_, data_.real, [](const SweepPoint& p) { return p.gain_db; });
    realGain_->setVisible(real);
    realRight_->setVisible(real);
    if (groupDelay_) {
        double largest = 0;
        for (const auto* sweep : {&data_.ideal, &data_.real}) {
            for (const SweepPoint& p : *sweep) largest = std::max(largest, std::abs(p.group_delay_s));
        }
        const DelayUnit unit = UnitFor(largest);
        const auto delay = [](const SweepPoint& p) { return p.group_delay_s; };
        SetPoints(*idealRight_, data_.ideal, delay, unit.seconds);
        SetPoints(*realRight_, data_.real, delay, unit.seconds);
        axisRight_->setTitleText(QStringLiteral("群遅延 (%1)").arg(QString::fromUtf8(unit.name)));
        idealRight_->setName(QStringLiteral("群遅延 (理想)"));
        realRight_->setName(QStringLiteral("群遅延 (GBW)"));
        FitAxis(*axisRight_, {idealRight_, realRight_}, 0);
    } else {
        const auto phase = [](const SweepPoint& p) { return p.phase_deg; };
        SetPoints(*idealRight_, data_.ideal, phase);
        SetPoints(*realRight_, data_.real, phase);
        axisRight_->setTitleText(QStringLiteral("位相 (°)"));
        idealRight_->setName(QStringLiteral("位相 (理想)"));
        realRight_->setName(QStringLiteral("位相 (GBW)"));
        FitAxis(*axisRight_, {idealRight_, realRight_}, 45);
    }
    SetMarkers(*markerFo_, data_.fo);
    SetMarkers(*marker3Db_, data_.minus3Db);
    SetMarkers(*markerPeak_, data_.peak);
    markerPeak_->setVisible(!data_.peak.empty());
    using analysis::EnvelopePoint;
    SetBand(*envelopeRange_, data_.envelope, &EnvelopePoint::min_db, &EnvelopePoint::max_db);
    SetBand(*envelopeBand_, data_.envelope, &EnvelopePoint::p2_5_db, &EnvelopePoint::p97_5_db);
    FitAxis(*axisGain_, {idealGain_, realGain_, envelopeRange_->lowerSeries(), envelopeRange_->upperSeries()}, 10);
    chart()->setTitle(data_.envelope.empty()
                          ? QString()
                          : QStringLiteral("緑の帯: 部品のばらつきによるゲインの範囲 (濃: 2.5…97.5 %、淡: 最小…最大)"));
    if (!data_.ideal.empty()) {
        const double f1 = data_.ideal.front().f_hz, f2 = data_.ideal.back().f_hz;
        axisFrequency_->setRange(std::log10(f1), std::log10(f2));
        axisFrequency_->setStartValue(std::log10(f1));
        LabelFrequencies(*axisFrequency_, f1, f2);
    }
}

void BodeChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    const std::vector<SweepPoint>& sweep = data_.real.empty() ? data_.ideal : data_.real;
    const QPointF value = chart()->mapToValue(event->position(), idealGain_);
    if (sweep.size() < 2 || !chart()->plotArea().contains(event->position())) {
        emit Readout(QString());
        return;
    }
    const double f = std::pow(10, value.x());
    // The sweep point pair around f, linearly interpolated in log f.
    auto after = std::lower_bound(sweep.begin(), sweep.end(), f,
                                  [](const SweepPoint& p, double x) { return p.f_hz < x; });
    after = std::clamp(after, sweep.begin() + 1, sweep.end() - 1);
    const SweepPoint& a = *(after - 1);
    const SweepPoint& b = *after;
    const double t = std::clamp((std::log(f) - std::log(a.f_hz)) / (std::log(b.f_hz) - std::log(a.f_hz)), 0.0, 1.0);
    const auto at = [&](double SweepPoint::*field) { return a.*field + t * (b.*field - a.*field); };
    emit Readout(QStringLiteral("f = %1Hz　ゲイン = %2 dB　位相 = %3°　群遅延 = %4s")
                     .arg(EngText(f), QString::number(at(&SweepPoint::gain_db), 'f', 2),
                          QString::number(at(&SweepPoint::phase_deg), 'f', 1), EngText(at(&SweepPoint::group_delay_s))));
}

void BodeChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    emit Readout(QString());
}

}  // namespace velmora
