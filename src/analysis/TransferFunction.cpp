#include "analysis/TransferFunction.h"

#include "analysis/NodalEquations.h"

namespace velmora::analysis {

namespace {

Polynomial S() {
    Polynomial s;
    s.c[1] = 1;
    return s;
}

}  // namespace

TransferFunction BuildTransferFunction(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    const auto [num, den] = SolveOutput(AssembleNodal(form, parts, opamp, S()));
    return {num, den};
}

DenominatorTerms SplitDenominator(FilterForm form, const FilterParts& parts) {
    const NodalSystem<Polynomial> sys = AssembleNodal(form, parts, OpAmp::Ideal(), S());
    return {SolveOutput(sys).denominator, OpAmpCofactor(sys)};
}

}  // namespace velmora::analysis
