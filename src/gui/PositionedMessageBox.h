#pragma once

#include <QMessageBox>
#include <functional>

namespace velmora {

// A standard message box that is moved once its size is final. QMessageBox fixes its size only
// while it is being shown, so the position is computed at that moment, before the window
// appears on screen.
class PositionedMessageBox : public QMessageBox {
    Q_OBJECT
public:
    // Gives the outer top-left to move the dialog to; called once its size is final.
    using Placement = std::function<QPoint()>;

    PositionedMessageBox(Icon kind, const QString& title, const QString& text, StandardButtons buttons,
                         QWidget* parent);

    void SetPlacement(Placement placement) { placement_ = std::move(placement); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Placement placement_;
};

}  // namespace velmora
