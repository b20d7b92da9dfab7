#pragma once

#include <vector>

#include "analysis/OpAmp.h"
#include "analysis/cascade/Stage.h"
#include "analysis/noise/NoiseSources.h"
#include "analysis/noise/NoiseProfile.h"

namespace velmora::cascade {

// The noise of a chain at its output, the chain's input shorted: each stage's own output
// noise (its resistors' thermal noise and the op-amp's en and in, as for one stage) times the
// gain of the stages after it; the stages' sources are independent, so their powers add.
// Every stage has the same op-amp and the same sources.
struct ChainNoise {
    std::vector<analysis::NoiseProfile> stages;  // in chain order
};

// Stages as a designed chain has them (parts positive and finite); the op-amp ideal or
// single-pole with gbw > 0 and a0 > 1; sources as NoiseSources states.
ChainNoise BuildChainNoise(const std::vector<Stage>& stages, const analysis::OpAmp& opamp,
                           const analysis::NoiseSources& sources);

// The output noise density in V/√Hz at f > 0 hertz: in total and from each stage's sources,
// in chain order.
struct ChainNoiseDensity {
    double output = 0;
    std::vector<double> perStage;
};
ChainNoiseDensity ChainNoiseAt(const ChainNoise& noise, double f);

// The output noise RMS in volts over the band from `from` to `to` hertz (0 < from < to,
// both finite), in total and from each stage, each to analysis::NoiseBandRelativeError.
// Throws ArithmeticFault where a value overflows.
struct ChainBandNoise {
    double output_rms_v = 0;
    std::vector<double> stage_rms_v;
};
ChainBandNoise IntegrateChainNoise(const ChainNoise& noise, double from, double to);

}  // namespace velmora::cascade
