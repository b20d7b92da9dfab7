#pragma once

#include <optional>

#include "analysis/OpAmp.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The pair of poles that sets a response's shape, as s² + (ω0/Q)·s + ω0² with fo = ω0/2π.
struct PolePair {
    double fo;
    double Q;
};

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
    std::optional<double> gbwRequired;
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

// The smallest GBW (Hz) of a single-pole op-amp with DC gain a0 for which the dominant pair's
// fo and Q both stay within ±1 % of the ideal ones, to 0.1 % relative. None when no GBW
// up to about 1e8 times the first estimate does (a gain so high that A0 alone spoils it).
std::optional<double> GbwRequired(FilterForm form, const FilterParts& parts, double a0);

// All of the above; the GBW required uses the op-amp's A0, or DefaultOpenLoopGain when ideal.
Characteristics Characterise(FilterForm form, const FilterParts& parts, const OpAmp& opamp);

}  // namespace velmora::analysis
