#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace velmora::analysis {

// The spread of one quantity over a set of samples. Percentiles interpolate linearly
// between order statistics: for p in percent and n sorted values x[0..n−1], h = (n − 1)·p/100
// and the percentile is x[⌊h⌋] + (h − ⌊h⌋)·(x[⌊h⌋ + 1] − x[⌊h⌋]). The standard deviation is
// the sample one (n − 1 in the denominator; 0 for a single sample).
struct Spread {
    double mean = 0;
    double std = 0;
    double min = 0;
    double p0_135 = 0;
    double p2_5 = 0;
    double p50 = 0;
    double p97_5 = 0;
    double p99_865 = 0;
    double max = 0;
};

// The percentiles a Spread gives, in percent.
inline constexpr std::array<double, 5> SpreadPercentiles = {0.135, 2.5, 50, 97.5, 99.865};

// Where percentile p (0 … 100) of n ≥ 1 sorted values lies: between ranks `low` and low + 1 at
// `fraction` (h = (n − 1)·p/100, low = ⌊h⌋); `last` when low is the last rank, whose value it is.
struct PercentileRank {
    std::size_t low = 0;
    double fraction = 0;
    bool last = false;
};
PercentileRank RankOf(std::size_t n, double p);

// Percentile p (0 … 100) of sorted, non-empty values.
double Percentile(const std::vector<double>& sorted, double p);

// The values are left as they are; all fields are NaN when there are none. The mean and the
// deviation are those of sums over the values in ascending order, scaled by a power of two
// near the largest magnitude (SpreadByBuckets gives them without sorting where it can).
Spread Summarise(std::span<const double> values);

// Sorts values in ascending order as std::sort does, in about linear time for values spread
// over a range as a Monte Carlo run's are: they are distributed into buckets of equal width
// between the minimum and the maximum, which keeps their order, each bucket again into buckets
// of about four values, and those are sorted on their own. Few values, and values with a NaN
// or an infinity among them, go to std::sort.
void SortValues(std::vector<double>& values);

// How many values fall in each of equal-width bins from lo to hi (the last bin holds hi).
struct Histogram {
    double lo = 0;
    double hi = 0;
    std::vector<std::size_t> counts;  // empty for no values; one bin when all values are equal
};

// The histogram of values, in any order, over their range in `bins` (≥ 1) bins.
Histogram MakeHistogram(std::span<const double> values, int bins);

}  // namespace velmora::analysis
