#pragma once

#include <cstdint>
#include <optional>

#include "filter/FilterParts.h"

namespace velmora {

// The rounded parts the design command gives for a request, computed in a state of its own
// (the program's one calculation state is left alone): the starting values from the reference
// impedance zref, then the design for fo, Q and H with the series seriesR and seriesC. None
// where the command would warn instead (a NaN zref, a series out of range); an arithmetic
// fault throws ArithmeticFault as the command's would.
std::optional<FilterParts> DesignParts(FilterForm form, double fo, double Q, double H, double zref,
                                       std::int32_t seriesR, std::int32_t seriesC);

}  // namespace velmora
