/*
 * Evaluates the noise spectrum at one frequency, turning each contributor's output power into an
 * RMS density.
 */
#include "analysis/noise/NoiseDensity.h"

#include <cmath>

namespace velmora::analysis {

NoiseDensities NoiseDensity(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const NoiseSources& sources,
                            double f) {
    return NoiseDensity(BuildNoiseProfile(form, parts, opamp, sources), f);
}

NoiseDensities NoiseDensity(const NoiseProfile& spectrum, double f) {
    const NoisePowers powers = NoisePowersAt(spectrum, f);
    NoiseDensities d;
    d.f_hz = f;
    double total = 0;
    for (const NoiseContributor c : spectrum.contributors) {
        const std::size_t i = ContributorIndex(c);
        total += powers.output[i];
        d.perSource[i] = std::sqrt(powers.output[i]);
    }
    d.output = std::sqrt(total);
    // Refers the summed power to the input before the square root, the same as output / |H|.
    d.input = std::sqrt(total / powers.gain2);
    return d;
}

}  // namespace velmora::analysis
