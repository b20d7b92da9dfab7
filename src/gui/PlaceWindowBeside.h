#pragma once

#include <QPoint>
#include <optional>

#include "gui/WindowPlacement.h"

namespace velmora {

// Outer top-left of a window opened beside another: right of the owner's frame, top edges
// level, when it fits in the work area there; else left of the owner when it fits there; else
// against the work area's right edge (over the owner). Then kept inside the work area from
// below and above, and never further left or up than its top-left corner.
QPoint PlaceWindowBeside(const ScreenRect& owner, int width, int height, const ScreenRect& work);

// Where a window opens beside the owner when another window may already be open beside it
// (none: as PlaceWindowBeside). The window keeps its height and the top PlaceWindowBeside gives
// it; along that row, the stretches of the work area that neither the owner nor the other
// window take are tried: right of the owner, left of the owner, then the rest from left to right.
// The first that holds the window whole takes it, next to the owner where it touches it, else
// at its left end. Where none does, the window narrows to the widest stretch (the same order
// breaking ties) if that is at least minimumWidth wide; where not even that, PlaceWindowBeside
// decides. Returns the outer (frame) rectangle: the place and the width to give the window.
ScreenRect PlaceWindowBesideClearOf(const ScreenRect& owner, const std::optional<ScreenRect>& other, int width,
                                    int height, int minimumWidth, const ScreenRect& work);

}  // namespace velmora
