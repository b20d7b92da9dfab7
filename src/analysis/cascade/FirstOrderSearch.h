#pragma once

#include <optional>

#include "analysis/StandardValueSearch.h"
#include "filter/FilterParts.h"

namespace velmora::cascade {

// What a first-order stage is asked for: f0 in hertz, the gain magnitude H and the reference
// impedance in ohms, all positive and finite.
struct FirstOrderRequest {
    FilterForm form = FilterForm::LowPass;
    double f0 = 1000;
    double H = 1;
    double zref = 10e3;
};

// The best R1, R2, C1 from the search's space, exact and ranked as the standard-value search
// ranks (RanksBefore): by the larger of the relative f0 and H errors, then the smaller, then
// the resistors' mean distance from Zref in decades (so of the impedance-scaled copies the
// one nearest Zref), then the values. f0 depends on one resistor and C1 only and H on the
// two resistors only, so for each resistor that sets f0 the best C1 and the best other
// resistor are neighbours of their ideal values. The hit's achieved Q and its Q error are 0.
// None when no set lies within MaxListedError; sets whose analysis faults are left out.
std::optional<analysis::SearchHit> FindFirstOrderParts(const analysis::StandardValueSearch& search,
                                                       const FirstOrderRequest& request);

}  // namespace velmora::cascade
