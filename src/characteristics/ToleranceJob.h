#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "analysis/GainEnvelope.h"
#include "analysis/OpAmp.h"
#include "analysis/Tolerance.h"
#include "characteristics/ShownParts.h"

namespace velmora {

// Every run of the ばらつき tab draws from this seed, so the same settings give the same numbers.
inline constexpr std::uint64_t ToleranceSeed = 1;
// The envelope keeps every sample's sweep in memory (8 bytes a point): it takes at most this
// many of the samples, the first ones drawn, which already put its percentiles within a
// fraction of a dB.
inline constexpr std::size_t MaxEnvelopeSamples = 10000;

// What one run computes: the corners and the Monte Carlo of fo, Q and H for the parts, and the
// gain envelope over the plot's sweep range with the plot's op-amp.
struct ToleranceJob {
    ShownParts shown;
    analysis::Tolerances tol;
    std::size_t samples = 0;
    analysis::OpAmp opamp;
    double from = 0, to = 0;
    int points = 0;  // below 2: no envelope
};

struct ToleranceOutcome {
    analysis::CornerResult corners;
    analysis::MonteCarloResult monteCarlo;
    analysis::GainEnvelope envelope;
    bool cancelled = false;
};

enum class TolerancePhase { MonteCarlo, Envelope };

// Runs the job on the calling thread; `progress` gets the phase and the fraction of it done.
// Once `cancel` is set, the run ends within a progress step and says it was cancelled.
ToleranceOutcome RunToleranceJob(const ToleranceJob& job, const std::atomic<bool>& cancel,
                                 const std::function<void(TolerancePhase, double)>& progress);

}  // namespace velmora
