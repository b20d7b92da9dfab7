#pragma once

#include <QPoint>

namespace velmora {

// A screen rectangle in desktop pixels; right and bottom lie one past the last pixel, so
// width = right - left. Coordinates are negative on a monitor left of or above the primary.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Outer (frame) top-left of a message dialog of the given outer size: centred on the owner's
// frame with truncating division, then kept inside the work area by four clamps in this order:
// top edge, bottom edge, left edge, right edge. A dialog taller (wider) than the work area
// thus ends with its bottom (right) edge on the work area's edge.
QPoint PlaceDialogCentred(const ScreenRect& owner, int width, int height, const ScreenRect& work);

// Outer top-left of a window first shown over another: centred with truncating halves, then
// pushed right or down only as far as the work area's left and top edges.
QPoint PlaceWindowOver(const ScreenRect& owner, int width, int height, const ScreenRect& work);

}  // namespace velmora
