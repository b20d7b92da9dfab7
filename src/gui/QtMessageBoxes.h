#pragma once

#include "gui/MessageBoxes.h"

namespace velmora {

// The real boxes: the positioned warning dialog and a critical-icon error box.
class QtMessageBoxes : public MessageBoxes {
public:
    void Warning(QWidget& owner, const QString& text) override;
    void Error(QWidget& owner, const QString& text) override;
};

}  // namespace velmora
