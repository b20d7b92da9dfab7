#pragma once

#include <vector>

#include "analysis/Response.h"
#include "analysis/TransferFunction.h"

namespace velmora::cascade {

// The chain's realised gain in dB, phase in degrees and group delay in seconds at
// analysis::SweepFrequencies(f1, f2, points) (0 < f1 < f2, points ≥ 2), for the stages'
// transfer functions in chain order (at least one). The gain is that of the product of the
// stages' responses (so it is not finite where the product leaves the range of a double,
// some 3000 dB from 0 dB); the group delay is the sum of theirs. The phase is the sum of each
// stage's phase unwrapped along the sweep as Sweep does it, moved by whole turns so that its
// first value lies in (−180°, 180°]: continuous wherever each stage's own phase moves less
// than 180° between neighbouring points, a far looser rule than for the whole chain.
std::vector<analysis::SweepPoint> SweepChain(const std::vector<analysis::TransferFunction>& stages, double f1, double f2,
                                             int points);

// Per stage, in chain order, the gain in dB from the chain's input to that stage's output at
// each of `frequencies`; the last stage's is the chain's gain.
std::vector<std::vector<double>> StageOutputGainsDb(const std::vector<analysis::TransferFunction>& stages,
                                                    const std::vector<double>& frequencies);

}  // namespace velmora::cascade
