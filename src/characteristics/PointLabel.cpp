#include "characteristics/PointLabel.h"

#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QXYSeries>
#include <algorithm>

namespace velmora {

namespace {

constexpr double Gap = 7;      // px between the point and the text
constexpr double Padding = 2;  // px of ground around the text

}  // namespace

PointLabel::PointLabel(QChart& chart, QXYSeries& series, Side side)
    : chart_(chart), series_(series), side_(side) {
    ground_ = new QGraphicsRectItem(&chart);
    ground_->setPen(Qt::NoPen);
    ground_->setBrush(QColor(255, 255, 255, 200));
    ground_->setZValue(10);  // over the series
    text_ = new QGraphicsSimpleTextItem(ground_);
    ground_->hide();
}

void PointLabel::Show(const QString& text, QPointF point) {
    text_->setText(text);
    point_ = point;
    ground_->setVisible(!text.isEmpty());
    Place();
}

void PointLabel::Place() {
    if (!ground_->isVisible()) return;
    text_->setFont(chart_.font());
    const QPointF at = chart_.mapToPosition(point_, &series_);
    const QSizeF size = text_->boundingRect().size() + QSizeF(2 * Padding, 2 * Padding);
    QPointF topLeft;
    switch (side_) {
    case Side::Above:
        topLeft = {at.x() - size.width() / 2, at.y() - Gap - size.height()};
        break;
    case Side::BelowLeft:
        topLeft = {at.x() - Gap - size.width(), at.y() + Gap};
        break;
    case Side::BelowRight:
        topLeft = {at.x() + Gap, at.y() + Gap};
        break;
    }
    // Kept inside the plot area, where the curves are.
    const QRectF plot = chart_.plotArea();
    topLeft.setX(std::clamp(topLeft.x(), plot.left(), std::max(plot.left(), plot.right() - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), plot.top(), std::max(plot.top(), plot.bottom() - size.height())));
    ground_->setRect(QRectF(QPointF(0, 0), size));
    ground_->setPos(topLeft);
    text_->setPos(Padding, Padding);
}

}  // namespace velmora
