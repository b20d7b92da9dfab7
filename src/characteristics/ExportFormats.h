#pragma once

#include <QByteArray>
#include <vector>

#include "analysis/Response.h"

class QChartView;

namespace velmora {

// The sweep as CSV: the header f_hz,gain_db,phase_deg,group_delay_s and one line per point,
// numbers in the shortest text that reads back as the same double (as velmora-cli writes them).
QByteArray SweepCsv(const std::vector<analysis::SweepPoint>& sweep);

// The plot as it is shown, as a PNG image or an SVG drawing.
QByteArray ChartPng(QChartView& chart);
QByteArray ChartSvg(QChartView& chart);

}  // namespace velmora
