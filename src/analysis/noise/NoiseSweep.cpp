#include "analysis/noise/NoiseSweep.h"

#include "analysis/LogFrequencies.h"
#include "analysis/noise/NoiseDensity.h"

namespace velmora::analysis {

NoiseSweep SweepNoise(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const NoiseSources& sources,
                      double f1, double f2, int points) {
    const NoiseSpectrum spectrum = BuildNoiseSpectrum(form, parts, opamp, sources);
    const std::size_t count = static_cast<std::size_t>(points);
    NoiseSweep sweep;
    sweep.f_hz.resize(count);
    sweep.output.resize(count);
    sweep.input.resize(count);
    for (const NoiseContributor c : spectrum.contributors) sweep.perSource[ContributorIndex(c)].resize(count);

    ForEachLogFrequency(f1, f2, points, [&](std::size_t i, double f) { sweep.f_hz[i] = f; });
    for (std::size_t k = 0; k < count; ++k) {
        const NoiseDensities d = NoiseDensity(spectrum, sweep.f_hz[k]);
        sweep.output[k] = d.output;
        sweep.input[k] = d.input;
        for (const NoiseContributor c : spectrum.contributors) {
            sweep.perSource[ContributorIndex(c)][k] = d.perSource[ContributorIndex(c)];
        }
    }
    return sweep;
}

}  // namespace velmora::analysis
