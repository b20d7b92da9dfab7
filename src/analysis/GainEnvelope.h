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
    std::vector<EnvelopePoint> points;  // empty when every sample was left out
    std::size_t samples = 0;            // drawn, including the faulted ones
    std::size_t faulted = 0;
    bool cancelled = false;
};

// The envelope of sampled gains: `gains` holds rows of one sample's gains in dB at every one
// of `frequencies`, one row after another; empty when there are no rows.
std::vector<EnvelopePoint> EnvelopeOf(const std::vector<double>& frequencies, const std::vector<double>& gains);

// `points` (≥ 2) log-spaced frequencies from f1 to f2 as Sweep gives them; each sample is
// drawn as RunMonteCarlo draws it (the same seed gives the same parts) and swept with the op-amp.
GainEnvelope ComputeGainEnvelope(FilterForm form, const FilterParts& nominal, const Tolerances& tol,
                                 const OpAmp& opamp, double f1, double f2, int points, std::size_t samples,
                                 std::uint64_t seed, const RunControl& control = {});

}  // namespace velmora::analysis
