#include "output/PrintMargins.h"

#include "numeric/Real.h"

namespace velmora {

const double PrintMarginTop = 20.0;
const double PrintMarginLeft = 20.0;

DevicePoint DrawingOrigin(double marginTopMm, double marginLeftMm, std::int32_t pixelsPerInchY,
                          DevicePoint printerOffset) {
    const Real pixelsPerMm = Real(pixelsPerInchY) / 25.4;
    const Real top = marginTopMm * pixelsPerMm;
    const Real left = marginLeftMm * pixelsPerMm;
    return {static_cast<std::int32_t>(RoundToInteger(left) - printerOffset.x),
            static_cast<std::int32_t>(RoundToInteger(top) - printerOffset.y)};
}

}  // namespace velmora
