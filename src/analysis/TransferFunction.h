#pragma once

#include "analysis/OpAmp.h"
#include "analysis/Polynomial.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The circuit's rational transfer function V_out/V_in = num(s)/den(s), from its nodal
// equations: second-order denominator with an ideal op-amp, third-order with a single pole.
struct TransferFunction {
    Polynomial num;
    Polynomial den;
};

// Parts must be positive and finite; a single-pole op-amp needs gbw > 0 and a0 > 1.
TransferFunction BuildTransferFunction(FilterForm form, const FilterParts& parts, const OpAmp& opamp);

// The denominator split by the op-amp: den(s) = fixed(s) + cofactor(s)/A(s) for every op-amp,
// `fixed` being the ideal op-amp's denominator; so a single pole gives
// fixed + cofactor/A0 + s·cofactor/(2π·GBW). Parts as above.
struct DenominatorTerms {
    Polynomial fixed;
    Polynomial cofactor;
};
DenominatorTerms SplitDenominator(FilterForm form, const FilterParts& parts);

}  // namespace velmora::analysis
