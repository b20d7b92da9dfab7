#pragma once

#include <QPointF>
#include <QString>

class QChart;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QXYSeries;

namespace velmora {

// A text written next to a point of a chart's series (the plot's markers), on a pale ground so
// that the curves under it do not hide it. It follows the point as the chart's axes and plot
// area change once Place is called again.
class PointLabel {
public:
    // Where the text sits against its point.
    enum class Side { Above, BelowLeft, BelowRight };

    PointLabel(QChart& chart, QXYSeries& series, Side side);

    // The text at the point (x and y in the series' values); an empty text hides the label.
    void Show(const QString& text, QPointF point);
    // Moves the label to where the point is drawn now.
    void Place();

private:
    QChart& chart_;
    QXYSeries& series_;
    Side side_;
    QPointF point_;
    QGraphicsRectItem* ground_;
    QGraphicsSimpleTextItem* text_;
};

}  // namespace velmora
