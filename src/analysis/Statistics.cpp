#include "analysis/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::analysis {

double Percentile(const std::vector<double>& sorted, double p) {
    const double h = static_cast<double>(sorted.size() - 1) * p / 100;
    const auto low = static_cast<std::size_t>(h);
    if (low + 1 >= sorted.size()) return sorted.back();
    return sorted[low] + (h - static_cast<double>(low)) * (sorted[low + 1] - sorted[low]);
}

Spread Summarise(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return SummariseSorted(values);
}

Spread SummariseSorted(const std::vector<double>& values) {
    if (values.empty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan, nan, nan, nan};
    }
    // The sums run on the values scaled by a power of two near the largest magnitude, so that
    // neither they nor the squares leave the double range where the values themselves do
    // not; scaling by a power of two changes no bit of a result in the normal range.
    const double largest = std::max(std::fabs(values.front()), std::fabs(values.back()));
    const int exponent = largest > 0 && std::isfinite(largest) ? std::ilogb(largest) : 0;
    double sum = 0;
    for (const double v : values) sum += std::ldexp(v, -exponent);
    const double n = static_cast<double>(values.size());
    const double mean = sum / n;
    double squares = 0;
    for (const double v : values) {
        const double d = std::ldexp(v, -exponent) - mean;
        squares += d * d;
    }
    Spread s;
    s.mean = std::ldexp(mean, exponent);
    s.std = values.size() > 1 ? std::ldexp(std::sqrt(squares / (n - 1)), exponent) : 0;
    s.min = values.front();
    s.p0_135 = Percentile(values, 0.135);
    s.p2_5 = Percentile(values, 2.5);
    s.p50 = Percentile(values, 50);
    s.p97_5 = Percentile(values, 97.5);
    s.p99_865 = Percentile(values, 99.865);
    s.max = values.back();
    return s;
}

Histogram MakeHistogram(const std::vector<double>& sorted, int bins) {
    Histogram h;
    if (sorted.empty()) return h;
    h.lo = sorted.front();
    h.hi = sorted.back();
    if (!(h.hi > h.lo)) {
        h.counts = {sorted.size()};
        return h;
    }
    h.counts.assign(static_cast<std::size_t>(bins), 0);
    const double width = (h.hi - h.lo) / bins;
    for (const double v : sorted) {
        const auto bin = static_cast<std::size_t>(std::clamp((v - h.lo) / width, 0.0, static_cast<double>(bins - 1)));
        ++h.counts[bin];
    }
    return h;
}

}  // namespace velmora::analysis
