#include "gui/PositionedMessageBox.h"

#include <QAbstractButton>
#include <QPushButton>

namespace velmora {

PositionedMessageBox::PositionedMessageBox(Icon kind, const QString& title, const QString& text,
                                           StandardButtons buttons, QWidget* parent)
    : QMessageBox(kind, title, text, buttons, parent) {
    // A lone button both confirms and cancels: Enter, Esc and the close box all choose it.
    if (const QList<QAbstractButton*> all = this->buttons(); all.size() == 1) {
        setDefaultButton(qobject_cast<QPushButton*>(all.front()));
        setEscapeButton(all.front());
    }
}

void PositionedMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // sets the final size
    if (rule_) PlaceByFrame(*this, framedWindow_, rule_);
}

}  // namespace velmora
