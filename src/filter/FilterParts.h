#pragma once

#include "numeric/Real.h"

namespace velmora {

// 2π as the double used everywhere.
inline constexpr double TwoPi = 6.283185307179586;

// The two circuit forms. The low-pass form uses R1, R2, R3, C1, C2; the high-pass form
// C1, C2, C3, R1, R2.
enum class FilterForm { LowPass, HighPass };

// A set of parts in ohms and farads. All six are carried; the form says which five count,
// and the sixth never enters a formula (it may be anything, NaN included).
struct FilterParts {
    double R1 = 0, R2 = 0, R3 = 0, C1 = 0, C2 = 0, C3 = 0;
};

// A second-order transfer function: natural frequency fo in hertz, quality factor Q and
// pass-band gain magnitude H.
struct SecondOrder {
    double fo = 0, Q = 0, H = 0;
};

// The named formulas, in checked arithmetic evaluated left to right as written:
//   low-pass:  fo = 1 / (√(C1·C2·R2·R3) · 2π),  Q = √(C1·C2·R2·R3) / (C2 · (R2·R3/R1 + R2 + R3)),  H = R2/R1
//   high-pass: fo = 1 / (√(C2·C3·R1·R2) · 2π),  Q = √(R1·R2·C2·C3) / (R1 · (C1 + C2 + C3)),       H = C1/C2
// Nothing is validated: a zero, negative or out-of-range part throws ArithmeticFault at the
// first faulting operation.
double NaturalFrequency(FilterForm form, const FilterParts& parts);
double QualityFactor(FilterForm form, const FilterParts& parts);
double PassbandGain(FilterForm form, const FilterParts& parts);

// fo, Q and H, computed in that order; throws ArithmeticFault.
SecondOrder AnalyseParts(FilterForm form, const FilterParts& parts);

}  // namespace velmora
