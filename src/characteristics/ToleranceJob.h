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

// Every run of the ばらつき tab draws from the command line's seed, so the same settings give
// the same numbers there and here.
inline constexpr std::uint64_t ToleranceSeed = analysis::DefaultSeed;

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

// The phases of a run, in the order they run: the Monte Carlo's samples, its statistics, the
// envelope's samples and its percentiles.
enum class TolerancePhase { MonteCarlo, Statistics, Envelope, Percentiles };

// Runs the job on the calling thread; `progress` gets the phase and the fraction of it done,
// from 0 at its start to 1 at its end (a job without an envelope ends after Statistics).
// Once `cancel` is set, the run ends at the next look of the phase running (RunControl) and
// says it was cancelled, with nothing else: a cancel that comes after the last phase ended
// cancels the outcome too.
ToleranceOutcome RunToleranceJob(const ToleranceJob& job, const std::atomic<bool>& cancel,
                                 const std::function<void(TolerancePhase, double)>& progress);

}  // namespace velmora
