#include "characteristics/ExportFormats.h"

#include <QBuffer>
#include <QChartView>
#include <QPainter>
#include <QSvgGenerator>
#include <charconv>

namespace velmora {

namespace {

void AppendNumber(QByteArray& out, double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end - text);
}

}  // namespace

QByteArray SweepCsv(const std::vector<analysis::SweepPoint>& sweep) {
    QByteArray csv("f_hz,gain_db,phase_deg,group_delay_s\n");
    for (const analysis::SweepPoint& p : sweep) {
        AppendNumber(csv, p.f_hz);
        csv.append(',');
        AppendNumber(csv, p.gain_db);
        csv.append(',');
        AppendNumber(csv, p.phase_deg);
        csv.append(',');
        AppendNumber(csv, p.group_delay_s);
        csv.append('\n');
    }
    return csv;
}

QByteArray ChartPng(QChartView& chart) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    chart.grab().save(&buffer, "PNG");
    return png;
}

QByteArray ChartSvg(QChartView& chart) {
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(chart.size());
    generator.setViewBox(chart.rect());
    generator.setTitle(QStringLiteral("Velmora 周波数特性"));
    QPainter painter(&generator);
    chart.render(&painter);
    painter.end();
    return svg;
}

}  // namespace velmora
