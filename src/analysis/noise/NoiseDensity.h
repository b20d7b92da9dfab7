#pragma once

#include "analysis/noise/NoiseProfile.h"

namespace velmora::analysis {

// The noise at one frequency, densities in V/√Hz: each contributor's at the output (0 in the
// slot a form lacks), their total (powers add: the sources are independent) and the total
// referred to the input, output / |H(f)|.
struct NoiseDensities {
    double f_hz = 0;
    double output = 0;
    double input = 0;
    PerContributor perSource{};
};

// Input shorted, op-amp ideal or single-pole as in the response; f > 0. Parts positive and
// finite, sources as NoiseSources states.
NoiseDensities NoiseDensity(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const NoiseSources& sources,
                            double f);
NoiseDensities NoiseDensity(const NoiseProfile& spectrum, double f);

}  // namespace velmora::analysis
