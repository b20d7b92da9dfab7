#include "gui/ScreenGeometry.h"

#include <QScreen>
#include <QWidget>

namespace velmora {

namespace {

ScreenRect FromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

}  // namespace

ScreenRect GetWindowRect(const QWidget& window) { return FromQRect(window.frameGeometry()); }

ScreenRect GetWorkArea(const QWidget& window) { return FromQRect(window.screen()->availableGeometry()); }

}  // namespace velmora
