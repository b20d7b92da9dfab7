#include "analysis/Statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "analysis/BucketSpread.h"

namespace velmora::analysis {

namespace {

// Below this many values std::sort is as fast.
constexpr std::size_t BucketSortMin = 1024;
constexpr std::size_t ValuesPerBucket = 4;
// Values per bucket of the first of two rounds: a bucket that fits the fastest caches, where
// the second round distributes it again.
constexpr std::size_t ValuesPerCoarseBucket = 2048;
// A bucket this small is sorted by insertion, a larger one by std::sort.
constexpr std::size_t InsertionSortMax = 16;

void InsertionSort(double* first, double* last) {
    for (double* i = first + 1; i < last; ++i) {
        const double v = *i;
        double* j = i;
        for (; j > first && v < *(j - 1); --j) *j = *(j - 1);
        *j = v;
    }
}

// Copies the n values at from to out grouped into `buckets` (≥ 1) buckets of equal width from
// low up, in the buckets' order; start receives where each bucket begins, and its end. The
// bucket never decreases with the value (each step rounds monotonically), so the buckets in
// turn hold the values in order. The largest values may round past the last bucket.
void Distribute(const double* from, std::size_t n, double low, double scale, std::size_t buckets, double* out,
                std::vector<std::uint32_t>& start) {
    const auto bucketOf = [&](double v) {
        return std::min(static_cast<std::size_t>((v - low) * scale), buckets - 1);
    };
    start.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++start[bucketOf(from[i]) + 1];
    for (std::size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
    std::vector<std::uint32_t>& next = start;  // advanced while filling, then shifted back
    for (std::size_t i = 0; i < n; ++i) out[next[bucketOf(from[i])]++] = from[i];
    for (std::size_t b = buckets; b > 0; --b) next[b] = next[b - 1];
    next[0] = 0;
}

// Sorts the n finite values at from into out, which may not overlap them.
void BucketSort(const double* from, std::size_t n, double* out, std::vector<std::uint32_t>& start) {
    const auto [lo, hi] = std::minmax_element(from, from + n);
    const std::size_t buckets = std::max<std::size_t>(1, n / ValuesPerBucket);
    const double scale = static_cast<double>(buckets) / (*hi - *lo);
    if (!std::isfinite(scale)) {  // all equal, or too close for the division
        std::copy(from, from + n, out);
        std::sort(out, out + n);
        return;
    }
    Distribute(from, n, *lo, scale, buckets, out, start);
    for (std::size_t b = 0; b < buckets; ++b) {
        double* first = out + start[b];
        double* last = out + start[b + 1];
        if (static_cast<std::size_t>(last - first) <= InsertionSortMax) {
            InsertionSort(first, last);
        } else {
            std::sort(first, last);
        }
    }
}

}  // namespace

void SortValues(std::vector<double>& values) {
    const std::size_t n = values.size();
    if (n < BucketSortMin || n > std::numeric_limits<std::uint32_t>::max()) {
        std::sort(values.begin(), values.end());
        return;
    }
    // One pass for the range and for anything that is not a finite number.
    double low = values.front();
    double high = low;
    bool finite = true;
    for (const double v : values) {
        finite = finite && std::isfinite(v);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    if (!finite) {
        std::sort(values.begin(), values.end());
        return;
    }
    const double range = high - low;
    if (range == 0) return;  // all equal
    // Two rounds: coarse buckets into a second array, then each of them sorted back in place.
    const std::size_t coarse = std::max<std::size_t>(1, n / ValuesPerCoarseBucket);
    const double scale = static_cast<double>(coarse) / range;
    if (!std::isfinite(range) || !std::isfinite(scale)) {  // a range too wide for the subtraction
        std::sort(values.begin(), values.end());
        return;
    }
    const auto grouped = std::make_unique_for_overwrite<double[]>(n);
    std::vector<std::uint32_t> coarseStart;
    Distribute(values.data(), n, low, scale, coarse, grouped.get(), coarseStart);
    std::vector<std::uint32_t> fineStart;
    for (std::size_t b = 0; b < coarse; ++b) {
        const std::size_t first = coarseStart[b];
        const std::size_t count = coarseStart[b + 1] - first;
        if (count > 0) BucketSort(grouped.get() + first, count, values.data() + first, fineStart);
    }
}

PercentileRank RankOf(std::size_t n, double p) {
    const double h = static_cast<double>(n - 1) * p / 100;
    const auto low = static_cast<std::size_t>(h);
    if (low + 1 >= n) return {n - 1, 0, true};
    return {low, h - static_cast<double>(low), false};
}

double Percentile(const std::vector<double>& sorted, double p) {
    const PercentileRank r = RankOf(sorted.size(), p);
    if (r.last) return sorted.back();
    return sorted[r.low] + r.fraction * (sorted[r.low + 1] - sorted[r.low]);
}

Spread Summarise(std::span<const double> values) {
    if (values.empty()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan, nan, nan, nan};
    }
    if (const std::optional<Spread> s = SpreadByBuckets(values)) return *s;
    std::vector<double> sorted(values.begin(), values.end());
    SortValues(sorted);
    // The sums run on the values scaled by a power of two near the largest magnitude, so that
    // neither they nor the squares leave the double range where the values themselves do
    // not; scaling by a power of two changes no bit of a result in the normal range.
    const double largest = std::max(std::fabs(sorted.front()), std::fabs(sorted.back()));
    const int exponent = largest > 0 && std::isfinite(largest) ? std::ilogb(largest) : 0;
    double sum = 0;
    for (const double v : sorted) sum += std::ldexp(v, -exponent);
    const double n = static_cast<double>(sorted.size());
    const double mean = sum / n;
    double squares = 0;
    for (const double v : sorted) {
        const double d = std::ldexp(v, -exponent) - mean;
        squares += d * d;
    }
    Spread s;
    s.mean = std::ldexp(mean, exponent);
    s.std = sorted.size() > 1 ? std::ldexp(std::sqrt(squares / (n - 1)), exponent) : 0;
    s.min = sorted.front();
    s.p0_135 = Percentile(sorted, SpreadPercentiles[0]);
    s.p2_5 = Percentile(sorted, SpreadPercentiles[1]);
    s.p50 = Percentile(sorted, SpreadPercentiles[2]);
    s.p97_5 = Percentile(sorted, SpreadPercentiles[3]);
    s.p99_865 = Percentile(sorted, SpreadPercentiles[4]);
    s.max = sorted.back();
    return s;
}

Histogram MakeHistogram(std::span<const double> values, int bins) {
    Histogram h;
    if (values.empty()) return h;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    h.lo = *lo;
    h.hi = *hi;
    if (!(h.hi > h.lo)) {
        h.counts = {values.size()};
        return h;
    }
    h.counts.assign(static_cast<std::size_t>(bins), 0);
    const double width = (h.hi - h.lo) / bins;
    for (const double v : values) {
        const auto bin = static_cast<std::size_t>(std::clamp((v - h.lo) / width, 0.0, static_cast<double>(bins - 1)));
        ++h.counts[bin];
    }
    return h;
}

}  // namespace velmora::analysis
