#pragma once

#include <cmath>

namespace velmora::cascade {

// The point in [lo, hi] (0 < lo < hi) where `below` turns from true to false, to the last
// bit of a double: halves the interval on a logarithmic scale, as frequencies and
// frequency ratios want, until lo and hi are neighbours. `below(lo)` must hold and
// `below(hi)` must not; returns the last point at which it held.
template <class Below>
double Bisect(const Below& below, double lo, double hi) {
    for (;;) {
        const double mid = std::sqrt(lo) * std::sqrt(hi);  // never overflows, unlike √(lo·hi)
        if (!(mid > lo && mid < hi)) return lo;
        if (below(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
}

}  // namespace velmora::cascade
