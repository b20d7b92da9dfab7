#pragma once

#include <QSize>

#include "gui/WindowPlacement.h"

class QWidget;

namespace velmora {

// Outer frame of a top-level window in desktop coordinates.
ScreenRect GetWindowRect(const QWidget& window);

// Work area (available geometry: the monitor less panels and docks) of the monitor that shows
// the window.
ScreenRect GetWorkArea(const QWidget& window);

// Outer size a not yet shown window will have: its own size plus the frame that a shown
// window carries. Before a window is first mapped the window manager has not told Qt its frame,
// so the frame of a window already on screen stands in for it.
QSize OuterSize(const QWidget& window, const QWidget& shownWindow);

}  // namespace velmora
