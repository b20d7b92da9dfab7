/*
 * Builds a circuit's noise profile. BuildNoiseTransfers gives the transfers from each source to
 * the output. Each listed contributor then takes its strength and 1/f corner from the parts or
 * from NoiseSources. The form overload only supplies that form's topology and contributor list.
 */
#include "analysis/noise/NoiseProfile.h"

#include <optional>

namespace velmora::analysis {

NoiseProfile BuildNoiseProfile(FilterForm form, const FilterParts& parts, const OpAmp& opamp,
                                 const NoiseSources& sources) {
    return BuildNoiseProfile(Topology(form), NoiseContributors(form), parts, opamp, sources);
}

NoiseProfile BuildNoiseProfile(std::span<const Branch> topology, std::span<const NoiseContributor> contributors,
                                 const FilterParts& parts, const OpAmp& opamp, const NoiseSources& sources) {
    NoiseProfile spectrum{contributors, BuildNoiseTransfers(topology, contributors, parts, opamp)};
    const double fourKT = 4 * BoltzmannConstant * sources.temperature;
    for (const NoiseContributor c : spectrum.contributors) {
        const std::size_t i = ContributorIndex(c);
        if (const std::optional<Part> resistor = NoisyResistor(c)) {
            // Thermal current noise 4kT/R, with the corner left at 0 (white). At 298.15 K and 10
            // kΩ it is about 1.65e-24 A²/Hz.
            spectrum.strength[i] = fourKT / ValueOf(parts, *resistor);
        } else if (c == NoiseContributor::En) {
            spectrum.strength[i] = sources.en * sources.en;
            spectrum.corner[i] = sources.fce;
        } else {
            spectrum.strength[i] = sources.in * sources.in;
            spectrum.corner[i] = sources.fci;
        }
    }
    return spectrum;
}

}  // namespace velmora::analysis
