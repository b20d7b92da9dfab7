#pragma once

#include <vector>

#include "analysis/Response.h"
#include "analysis/TransferFunction.h"

namespace velmora::cascade {

// The realised response of a chain over a sweep.
struct ChainSweep {
    // The chain's gain in dB, phase in degrees and group delay in seconds at each frequency.
    // The phase is each stage's unwrapped phase (Sweep) summed, moved by whole turns so that
    // its first value lies in (−180°, 180°]: continuous wherever each stage's own phase moves
    // less than 180° between neighbouring points, a far looser rule than for the whole chain.
    std::vector<analysis::SweepPoint> chain;
    // Per stage, in chain order, the gain in dB from the chain's input to that stage's output
    // at each frequency; the last stage's is the chain's gain.
    std::vector<std::vector<double>> stageGainDb;
};

// `points` (≥ 2) log-spaced frequencies from f1 to f2 (0 < f1 < f2) as Sweep gives them, for
// the stages' transfer functions in chain order (at least one).
ChainSweep SweepChain(const std::vector<analysis::TransferFunction>& stages, double f1, double f2, int points);

}  // namespace velmora::cascade
