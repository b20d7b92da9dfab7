#pragma once

#include <vector>

#include "analysis/OpAmp.h"
#include "analysis/TransferFunction.h"
#include "analysis/cascade/CascadeDesign.h"
#include "analysis/cascade/Stage.h"

namespace velmora::cascade {

// The stage's rational transfer function with the op-amp, from its circuit's nodal equations
// (the MFB form's topology table, or the first-order stage's).
analysis::TransferFunction StageTransferFunction(const Stage& stage, const analysis::OpAmp& opamp);

// The transfer functions of every stage of a chain, in chain order.
std::vector<analysis::TransferFunction> ChainTransferFunctions(const std::vector<Stage>& stages,
                                                               const analysis::OpAmp& opamp);

// The gain in dB at f (hertz) from the chain's input to the output of its `count`-th stage:
// the sum of the first `count` stages' gains.
double ChainGainDb(const std::vector<analysis::TransferFunction>& stages, std::size_t count, double f);

// The target at f: the approximation itself with the design's gain H, that is H times the
// product of the stages' ideal responses with unity gain at DC (low-pass) or at infinite
// frequency (high-pass), in dB. For an even-order Chebyshev its ripple peaks stand r dB
// above 20·log10 H.
double TargetGainDb(const CascadeDesign& design, double f);

}  // namespace velmora::cascade
