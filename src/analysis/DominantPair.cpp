/*
 * Splits a denominator's roots into a dominant pair and a leftover root, and turns the pair into
 * fo and Q. IdealPoles gives the roots of the ideal op-amp's denominator, used as the reference
 * only when no root is complex. DominantOf chains SplitRoots and PairOf and gives NaN for both
 * values when SplitRoots fails.
 */
#include "analysis/DominantPair.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/OpAmp.h"
#include "analysis/PolynomialRoots.h"
#include "analysis/TransferFunction.h"

namespace velmora::analysis {

namespace {

using Complex = std::complex<double>;

// Nearest distance from p to any ideal pole; infinity when the list is empty.
double DistanceTo(Complex p, const std::vector<Complex>& ideal) {
    double d = std::numeric_limits<double>::infinity();
    for (const Complex& q : ideal) d = std::min(d, std::abs(p - q));
    return d;
}

}  // namespace

std::vector<Complex> IdealPoles(FilterForm form, const FilterParts& parts) {
    return PolynomialRoots(BuildTransferFunction(form, parts, OpAmp::Ideal()).den);
}

std::optional<RootSplit> SplitRoots(const Polynomial& den, const std::vector<Complex>& idealPoles) {
    std::vector<Complex> roots = PolynomialRoots(den);
    if (roots.size() < 2) return std::nullopt;
    // A second-order denominator: both roots form the pair, with no leftover.
    if (roots.size() == 2) return RootSplit{{roots[0], roots[1]}, std::nullopt};
    // A complex pair is the dominant one; of three real roots, the farthest is left over.
    const auto complex = std::find_if(roots.begin(), roots.end(), [](Complex r) { return r.imag() != 0; });
    if (complex != roots.end()) {
        // The first real root found is the leftover one.
        const auto real = std::find_if(roots.begin(), roots.end(), [](Complex r) { return r.imag() == 0; });
        return RootSplit{{*complex, std::conj(*complex)}, real != roots.end() ? std::optional(*real) : std::nullopt};
    }
    // All roots real: the one farthest from every ideal pole is removed, and the first two that
    // remain form the pair.
    const auto other = std::max_element(roots.begin(), roots.end(), [&](Complex a, Complex b) {
        return DistanceTo(a, idealPoles) < DistanceTo(b, idealPoles);
    });
    const Complex left = *other;
    roots.erase(other);
    return RootSplit{{roots[0], roots[1]}, left};
}

PolePair PairOf(const RootSplit& split) {
    const Complex p1 = split.pair[0], p2 = split.pair[1];
    // For s² + (ω0/Q)s + ω0², the product of the roots is ω0² and their sum is −ω0/Q. For example,
    // −1 ± j gives ω0 = √2 and Q = √2/2.
    const double w0 = std::sqrt((p1 * p2).real());
    return {w0 / TwoPi, w0 / -(p1 + p2).real()};
}

PolePair DominantOf(const Polynomial& den, const std::vector<Complex>& idealPoles) {
    const std::optional<RootSplit> split = SplitRoots(den, idealPoles);
    if (!split) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    return PairOf(*split);
}

}  // namespace velmora::analysis
