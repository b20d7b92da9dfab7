#include "analysis/TransferFunction.h"

#include "analysis/NodalEquations.h"

namespace velmora::analysis {

TransferFunction BuildTransferFunction(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    Polynomial s;
    s.c[1] = 1;
    const auto [num, den] = SolveOutput(AssembleNodal(form, parts, opamp, s));
    return {num, den};
}

}  // namespace velmora::analysis
