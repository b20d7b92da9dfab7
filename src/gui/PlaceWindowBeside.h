#pragma once

#include <QPoint>

#include "gui/WindowPlacement.h"

namespace velmora {

// Outer top-left of a window opened beside another: right of the owner's frame, top edges
// level, when it fits in the work area there; else left of the owner when it fits there; else
// against the work area's right edge (over the owner). Then kept inside the work area from
// below and above, and never further left or up than its top-left corner.
QPoint PlaceWindowBeside(const ScreenRect& owner, int width, int height, const ScreenRect& work);

}  // namespace velmora
