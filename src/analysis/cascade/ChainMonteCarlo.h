#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/GainEnvelope.h"
#include "analysis/OpAmp.h"
#include "analysis/Statistics.h"
#include "analysis/Tolerance.h"
#include "analysis/cascade/CascadeDesign.h"
#include "analysis/cascade/ChainAnalysis.h"

namespace velmora::cascade {

// The chain's half-power frequency: where its gain crosses 3.0103 dB under the target's
// pass-band peak (H, or H + r for an even-order Chebyshev), coming from the stop band, so that
// a pass-band ripple dipping under that level does not count. It is fc itself for
// Butterworth, magnitude-normalised Bessel and a Chebyshev whose fc is its −3 dB point, and
// the response's own −3 dB point for the others: fc in their sense (a ripple edge, a delay
// scale, the −6 dB point) lies where a small change of the parts moves the gain much and the
// frequency little, or, at a ripple edge, where a changed ripple may not reach it at all.
// Looked for within a factor 4 of the target's own half-power frequency (TargetHalfPowerHz).
// The design must have stages (no problem), here and below.
double TargetHalfPowerHz(const CascadeDesign& design);
std::optional<double> HalfPowerHz(const CascadeDesign& design, const analysis::OpAmp& opamp);

// The spread of a chain whose parts vary within their tolerances.
struct ChainMonteCarlo {
    double targetHalfPowerHz = 0;              // the target's
    std::optional<double> nominalHalfPowerHz;  // with the nominal parts and the op-amp
    analysis::Spread halfPower;                // the half-power frequency over the samples kept, hertz
    analysis::Histogram halfPowerHistogram;    // analysis::HistogramBins bins
    // The gain envelope over the sweep from the first `envelopeSamples` samples; empty when
    // none of them was kept.
    std::vector<analysis::EnvelopePoint> envelope;
    std::size_t samples = 0;  // drawn, the left-out ones included
    std::size_t faulted = 0;  // left out: no half-power point in the window, a gain not finite, or a fault
    bool cancelled = false;
};

// Draws every stage's parts in chain order (each stage's parts in slot order, as DrawParts
// does) from one random stream seeded with `seed`, with the op-amp in every stage, on the
// caller's thread; reports progress and stops on cancellation through `control`.
ChainMonteCarlo RunChainMonteCarlo(const CascadeDesign& design, const analysis::Tolerances& tol,
                                   const analysis::OpAmp& opamp, const SweepRange& range, std::size_t samples,
                                   std::size_t envelopeSamples, std::uint64_t seed,
                                   const analysis::RunControl& control = {});

}  // namespace velmora::cascade
