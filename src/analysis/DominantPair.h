#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "analysis/Polynomial.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The pair of poles that sets a response's shape, as s² + (ω0/Q)·s + ω0² with fo = ω0/2π.
struct PolePair {
    double fo;
    double Q;
};

// A denominator's roots split into the dominant pair and the root left over (none for a
// second-order denominator). The dominant pair is the complex pair; of three real roots,
// the two nearest the ideal pair.
struct RootSplit {
    std::complex<double> pair[2];
    std::optional<std::complex<double>> other;
};

// The ideal op-amp's poles: the second-order denominator's two roots.
std::vector<std::complex<double>> IdealPoles(FilterForm form, const FilterParts& parts);

// None when the denominator has fewer than two roots.
std::optional<RootSplit> SplitRoots(const Polynomial& den, const std::vector<std::complex<double>>& idealPoles);

PolePair PairOf(const RootSplit& split);

// The dominant pair of a denominator; NaN fo and Q when it has fewer than two roots.
PolePair DominantOf(const Polynomial& den, const std::vector<std::complex<double>>& idealPoles);

}  // namespace velmora::analysis
