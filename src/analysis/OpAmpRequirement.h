#pragma once

#include <cmath>
#include <optional>

#include "filter/FilterParts.h"

namespace velmora::analysis {

// What a single-pole op-amp (gain-bandwidth GBW, DC gain A0) must supply to keep the dominant
// pole pair's fo and Q within RequiredBand of the ideal ones. Parts positive and finite;
// each throws ArithmeticFault where the named formulas do.

// ±1 %, relative to the ideal fo and Q.
inline constexpr double RequiredBand = 0.01;

// Relative deviations of the dominant pair's fo and Q from the ideal ones (−0.0224 is −2.24 %).
struct PairDeviation {
    double fo;
    double Q;
};

inline bool WithinRequiredBand(const PairDeviation& d) {
    return std::fabs(d.fo) <= RequiredBand && std::fabs(d.Q) <= RequiredBand;
}

// What the DC gain a0 (> 1, or infinite) alone does: the deviation with an infinite GBW.
PairDeviation A0Limit(FilterForm form, const FilterParts& parts, double a0);

// The smallest A0 such that every larger one keeps A0Limit within the band; none when every
// A0 above 1 does.
std::optional<double> A0Required(FilterForm form, const FilterParts& parts);

// The smallest GBW g (Hz) such that every GBW from g up to infinity keeps fo and Q within the
// band with DC gain a0 (> 1, or infinite), to about a part in 10⁹ (OpAmpRequirement.cpp says
// how it is found). None when A0Limit is outside the band: no GBW can help then.
std::optional<double> GbwRequired(FilterForm form, const FilterParts& parts, double a0);

}  // namespace velmora::analysis
