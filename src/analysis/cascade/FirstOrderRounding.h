#pragma once

#include <cstdint>

#include "filter/FilterParts.h"

namespace velmora::cascade {

// The first-order stage's parts as the design command would round them, for a chain designed
// without the search: the resistor that sets f0 starts at zref, C1 = 1/(2π·f0·zref) is
// rounded to E-seriesC, that resistor is computed again from the rounded C1 and rounded to
// E-seriesR, and the other resistor follows from H (low-pass R1 = R2/H, high-pass
// R2 = H·R1) rounded to E-seriesR. Series 0 leaves a part unrounded. Throws ArithmeticFault.
FilterParts RoundFirstOrderParts(FilterForm form, double f0, double H, double zref, std::int32_t seriesR,
                                 std::int32_t seriesC);

}  // namespace velmora::cascade
