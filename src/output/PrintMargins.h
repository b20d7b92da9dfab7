#pragma once

#include <cstdint>

namespace velmora {

// Distance in millimetres from the paper's top edge to the top of the first printed line, and
// from its left edge to the start of the lines. Fixed at 20.0 before any window exists.
extern const double PrintMarginTop;
extern const double PrintMarginLeft;

// A point in printer pixels.
struct DevicePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

// Where the first line must start, relative to the printable area: each margin converted to
// pixels, rounded to nearest with ties to even, less the printable area's offset from the
// paper's edge. Negative when the offset is larger than the margin. Only the vertical
// resolution is used, for both margins, so on a printer with unequal resolutions the left
// margin is off by their ratio.
DevicePoint DrawingOrigin(double marginTopMm, double marginLeftMm, std::int32_t pixelsPerInchY,
                          DevicePoint printerOffset);

}  // namespace velmora
