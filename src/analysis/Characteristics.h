#pragma once

#include <optional>

#include "analysis/DominantPair.h"
#include "analysis/OpAmp.h"
#include "analysis/OpAmpRequirement.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// Highest point of a response that rises above the pass-band gain: its frequency in hertz
// and its gain 20·log10|H| in dB (the sweep's scale, not relative to H).
struct Peak {
    double f;
    double gain_db;
};

struct Characteristics {
    SecondOrder ideal;  // fo, Q, H of the named formulas (an ideal op-amp)
    PolePair poles;     // the dominant pole pair with the given op-amp
    std::optional<double> f3db;
    std::optional<Peak> peak;
    // What the op-amp must supply (OpAmpRequirement.h), for the DC gain openLoopGain: the
    // op-amp's, or DefaultOpenLoopGain for the ideal one.
    double openLoopGain;
    std::optional<double> gbwRequired;
    PairDeviation a0Limit;             // what openLoopGain alone does, with an infinite GBW
    std::optional<double> a0Required;  // the A0 above which a0Limit stays within the band
};

// Parts positive and finite; a single-pole op-amp with gbw > 0 and a0 > 1. Throws
// ArithmeticFault where the named formulas do (parts far outside any circuit's range).

// The dominant pole pair: the denominator's complex pair nearest the ideal pair; of three
// real poles, the two nearest it.
PolePair DominantPoles(FilterForm form, const FilterParts& parts, const OpAmp& opamp);

// Where |H| first reaches H/√2 coming from DC (H the ideal pass-band gain): falling for the
// low-pass, rising for the high-pass; to 1e-9 relative. None when it never does.
std::optional<double> MinusThreeDbFrequency(FilterForm form, const FilterParts& parts, const OpAmp& opamp);

// The response's maximum when it rises above H; none when the dominant Q is 1/√2 or less
// (within rounding) or the maximum stays at or below H.
std::optional<Peak> FindPeak(FilterForm form, const FilterParts& parts, const OpAmp& opamp);

// All of the above.
Characteristics Characterise(FilterForm form, const FilterParts& parts, const OpAmp& opamp);

}  // namespace velmora::analysis
