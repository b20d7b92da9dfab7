#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/OpAmp.h"
#include "analysis/cascade/CascadeDesign.h"
#include "analysis/cascade/ChainAnalysis.h"
#include "analysis/cascade/ChainDescription.h"

namespace velmora {

// One request of the window: the chain to design and the op-amp of every stage.
struct ChainJob {
    cascade::CascadeRequest request;
    analysis::OpAmp opamp;
};

// A point on a curve: frequency in hertz and gain in dB.
struct GainPoint {
    double f;
    double gainDb;
};

// Everything the window shows of a request, as the engine computed it. When the design has a
// problem, only `design` is set.
struct ChainOutcome {
    ChainJob job;
    cascade::CascadeDesign design;
    std::vector<cascade::StageCircuit> circuits;
    cascade::SweepRange range{};
    cascade::ChainAnalysis analysis;
    std::optional<GainPoint> atFc;  // the realised gain at fc, when the sweep shows fc
    // The pass-band peak of the target in dB (20·log10 H, plus the ripple of an even-order
    // Chebyshev): the level the band limits's losses are measured from.
    double passbandPeakDb = 0;
    // The analysis faulted (the fault's text); nothing but the design is shown then.
    std::string fault;

    bool Designed() const { return !design.problem && fault.empty(); }
};

// The sweep of a design: the engine's default range around fc, widened to show the
// band limits's fp and fs with the same margin.
cascade::SweepRange ChainSweepRange(const cascade::CascadeDesign& design);

// Designs and analyses the request on the calling thread (any thread: it touches no widget).
ChainOutcome RunChainJob(const ChainJob& job);

}  // namespace velmora
