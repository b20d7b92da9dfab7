#pragma once

#include <cstddef>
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

// Percentile p (0 … 100) of sorted, non-empty values.
double Percentile(const std::vector<double>& sorted, double p);

// Sorts `values` in place; all fields are NaN when it is empty.
Spread Summarise(std::vector<double>& values);
// The same of values already sorted.
Spread SummariseSorted(const std::vector<double>& sorted);

// How many values fall in each of equal-width bins from lo to hi (the last bin holds hi).
struct Histogram {
    double lo = 0;
    double hi = 0;
    std::vector<std::size_t> counts;  // empty for no values; one bin when all values are equal
};

// The histogram of sorted values over their range in `bins` (≥ 1) bins.
Histogram MakeHistogram(const std::vector<double>& sorted, int bins);

}  // namespace velmora::analysis
