#pragma once

#include "gui/WindowPlacement.h"

class QWidget;

namespace velmora {

// Outer frame of a top-level window in desktop coordinates.
ScreenRect GetWindowRect(const QWidget& window);

// Work area (available geometry: the monitor less panels and docks) of the monitor that shows
// the window.
ScreenRect GetWorkArea(const QWidget& window);

}  // namespace velmora
