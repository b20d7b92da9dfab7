#include "characteristics/ExportFormats.h"

#include <QBuffer>
#include <QChartView>
#include <QPainter>
#include <QSvgGenerator>

#include "analysis/SweepCsv.h"

namespace velmora {

QByteArray SweepCsv(const std::vector<analysis::SweepPoint>& sweep) {
    return QByteArray::fromStdString(analysis::SweepCsv(sweep));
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
