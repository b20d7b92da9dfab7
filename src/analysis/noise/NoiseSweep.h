#pragma once

#include <array>
#include <vector>

#include "analysis/OpAmp.h"
#include "analysis/noise/NoiseContributor.h"
#include "analysis/noise/NoiseSources.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The noise densities of a sweep as columns, one value per frequency, in V/√Hz: the output
// total, the total referred to the input and each contributor's share at the output, in the
// columns of the form's contributors (the slot a form lacks stays empty). The CSV, the JSON
// sweep and the plot's curves are these columns.
struct NoiseSweep {
    std::vector<double> f_hz;
    std::vector<double> output;
    std::vector<double> input;
    std::array<std::vector<double>, NoiseContributorCount> perSource;
};

// `points` (≥ 2) log-spaced frequencies from f1 to f2 (0 < f1 < f2), both included, as the
// response's sweep spaces them.
NoiseSweep SweepNoise(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const NoiseSources& sources,
                      double f1, double f2, int points);

}  // namespace velmora::analysis
