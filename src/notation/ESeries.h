#pragma once

#include <cstdint>

#include "numeric/Real.h"

namespace velmora {

// Member k of the E-n series (n values per decade): k = 0 .. n-1 is the decade from 1.0 up
// to below 10, k = n gives 10.0, and k = -1 and k = n + 1 are the neighbours used at the
// ends of a decade. Generated, not tabled; n must not be 0.
Real ESeriesValue(std::int64_t k, std::int32_t n);

// Member k of the E-n series times 10^decade as the double nearest to that decimal value, the
// one strtod reads from its digits ("4.7e-6", "1e-6"); n must not be 0, and the value must be
// a normal double. Lists of standard values are built from this: ESeriesValue(k, n) times a
// power of ten can miss it by a few units in the last place, and a 1 µF just below 10^-6
// shows as "1000.000n".
double StandardValue(std::int64_t k, std::int32_t n, std::int64_t decade);

// The member of the E-n series nearest to `value` on a logarithmic scale, with the sign of
// `value`; an exact tie keeps the candidate member round(n * log10(mantissa)), whether its
// neighbour lies above or below. `value` comes back unchanged when it is zero or when n is 0
// (no rounding). A NaN value with n != 0 is an invalid operation.
Real RoundToESeries(Real value, std::int32_t n);

}  // namespace velmora
