#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/OpAmp.h"
#include "analysis/Tolerance.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The spread of the gain over Monte Carlo samples, per frequency of a sweep, for plotting.
struct EnvelopePoint {
    double f_hz;
    double min_db;
    double p2_5_db;
    double p97_5_db;
    double max_db;
};

// Samples whose sweep is not finite (or faults) are left out and counted.
struct GainEnvelope {
    std::vector<EnvelopePoint> points;  // empty when every sample was left out, or cancelled
    std::size_t samples = 0;            // drawn, including the faulted ones
    std::size_t faulted = 0;
    bool cancelled = false;
};

// The envelope of sampled gains: `gains` holds rows of one sample's gains in dB at every one
// of `frequencies`, one row after another; empty when there are no rows. A frequency at a time
// (a sort of its column), each a step of the control's summing up; empty once cancelled.
std::vector<EnvelopePoint> EnvelopeOf(const std::vector<double>& frequencies, const std::vector<double>& gains,
                                      const RunControl& control = {});

// The envelope keeps every sample's sweep in memory (8 bytes a point): a run takes at most this
// many samples, which already put its percentiles within a fraction of a dB.
inline constexpr std::size_t MaxEnvelopeSamples = 10000;

// The envelope's run looks at the cancel flag every this many samples: 256 sweeps of 401
// points take about 15 ms in a release build on the development machine.
inline constexpr std::size_t EnvelopeCheckEvery = 256;

// `points` (≥ 2) log-spaced frequencies from f1 to f2 as Sweep gives them; each sample is
// drawn as RunMonteCarlo draws it (the same seed gives the same parts) and swept with the op-amp.
GainEnvelope ComputeGainEnvelope(FilterForm form, const FilterParts& nominal, const Tolerances& tol,
                                 const OpAmp& opamp, double f1, double f2, int points, std::size_t samples,
                                 std::uint64_t seed, const RunControl& control = {});

}  // namespace velmora::analysis
