#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace velmora::analysis {

// How far a sweep may reach from the filter's fo, in decades either way: the sweep range
// the commands take. Well beyond any filter's interest; much further and the response's
// powers of ω leave the double range, and ngspice runs no sweep of 400 decades.
inline constexpr int SweepDecadesAroundFo = 12;

// `points` (≥ 2) log-spaced frequencies from f1 to f2 (0 < f1 < f2), both included, handed
// to write(i, f) in order. Each frequency comes from the one before by one multiplication,
// exactly re-anchored every 32 points and at the end, so that a sweep pays for few exp calls
// and its rounding never drifts far.
template <class Write>
void ForEachLogFrequency(double f1, double f2, int points, Write write) {
    const std::size_t count = static_cast<std::size_t>(points);
    const double logF1 = std::log(f1);
    const double logStep = (std::log(f2) - logF1) / (points - 1);
    const double ratio = std::exp(logStep);
    double f = f1;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (i % 32 == 0 && i > 0) {
            f = std::exp(logF1 + logStep * static_cast<double>(i));
        } else if (i > 0) {
            f *= ratio;
        }
        write(i, f);
    }
    write(count - 1, f2);
}

// The same frequencies as a list: the frequencies of every sweep.
inline std::vector<double> SweepFrequencies(double f1, double f2, int points) {
    std::vector<double> frequencies(static_cast<std::size_t>(points));
    ForEachLogFrequency(f1, f2, points, [&](std::size_t i, double f) { frequencies[i] = f; });
    return frequencies;
}

}  // namespace velmora::analysis
