#pragma once

#include <QMessageBox>

#include "gui/FramePlacement.h"

namespace velmora {

// A standard message box that is placed by its frame once its size is final. QMessageBox fixes
// its size only while it is being shown, so the position is computed at that moment, before the
// window appears on screen.
class PositionedMessageBox : public QMessageBox {
    Q_OBJECT
public:
    PositionedMessageBox(Icon kind, const QString& title, const QString& text, StandardButtons buttons,
                         QWidget* parent);

    // The rule gives the outer top-left for the dialog's outer size; until the dialog is framed,
    // framedWindow's frame stands in for its own.
    void SetPlacement(const QWidget* framedWindow, FrameRule rule) {
        framedWindow_ = framedWindow;
        rule_ = std::move(rule);
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const QWidget* framedWindow_ = nullptr;
    FrameRule rule_;
};

}  // namespace velmora
