#pragma once

#include <QChartView>
#include <vector>

#include "analysis/GainEnvelope.h"
#include "analysis/Response.h"

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace velmora {

// A point marked on the gain curve, named in the legend.
struct BodeMarker {
    double f;
    double gainDb;
};

// What the Bode plot draws: the ideal op-amp's sweep, the sweep with the op-amp of the GBW
// field (empty for none), the markers on the gain curve of the op-amp shown, and the spread of
// that gain over the parts' tolerances (empty for none), shaded under the curves.
struct BodeData {
    std::vector<analysis::SweepPoint> ideal;
    std::vector<analysis::SweepPoint> real;
    std::vector<BodeMarker> fo, minus3Db, peak;  // at most one each
    std::vector<analysis::EnvelopePoint> envelope;
};

// The Bode plot: gain in dB on the left axis, phase in degrees (or the group delay) on the
// right, against frequency on a logarithmic axis labelled in engineering notation. The series
// hold log10(f) as x. A readout of the curves under the pointer is signalled as text.
class BodeChart : public QChartView {
    Q_OBJECT
public:
    explicit BodeChart(QWidget* parent = nullptr);

    void Show(BodeData data);
    void Clear();
    // Shades the gain envelope on the curves shown (empty: none) until the next Show.
    void ShowEnvelope(std::vector<analysis::EnvelopePoint> envelope);
    // The right axis shows the group delay instead of the phase.
    void SetGroupDelay(bool shown);

signals:
    void Readout(const QString& text);  // empty when the pointer is off the curves

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Redraw();

    BodeData data_;
    bool groupDelay_ = false;
    QCategoryAxis* axisFrequency_;
    QValueAxis* axisGain_;
    QValueAxis* axisRight_;
    QAreaSeries* envelopeRange_;  // min … max
    QAreaSeries* envelopeBand_;   // 2.5 … 97.5 %
    QLineSeries* idealGain_;
    QLineSeries* idealRight_;
    QLineSeries* realGain_;
    QLineSeries* realRight_;
    QScatterSeries* markerFo_;
    QScatterSeries* marker3Db_;
    QScatterSeries* markerPeak_;
};

}  // namespace velmora
