/*
 * Builds the impedance-scaling table. ScaleImpedance copies the parts and rescales those the form
 * uses. ImpedanceScalingTable reruns the full band-noise integration once per factor on the scaled
 * parts and keeps only the total output RMS or the divergence.
 */
#include "analysis/noise/ImpedanceScaling.h"

#include "filter/FormParts.h"

namespace velmora::analysis {

FilterParts ScaleImpedance(FilterForm form, const FilterParts& parts, double k) {
    FilterParts scaled = parts;
    // Only the form's own parts change; every other slot keeps its copied value.
    for (const Part p : FormParts(form)) {
        double& value = ValueOf(scaled, p);
        // Every RC product stays the same: k = 10 turns 10 kΩ and 10 nF into 100 kΩ and 1 nF.
        value = IsResistor(p) ? value * k : value / k;
    }
    return scaled;
}

std::array<ScaledImpedanceNoise, ImpedanceScaleFactors.size()> ImpedanceScalingTable(FilterForm form,
                                                                                     const FilterParts& parts,
                                                                                     const OpAmp& opamp,
                                                                                     const NoiseSources& sources,
                                                                                     const FrequencyBand& band) {
    std::array<ScaledImpedanceNoise, ImpedanceScaleFactors.size()> table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double k = ImpedanceScaleFactors[i];
        const auto noise = IntegrateNoise(form, ScaleImpedance(form, parts, k), opamp, sources, band);
        table[i].factor = k;
        if (const auto* divergence = std::get_if<NoiseDivergence>(&noise)) {
            table[i].output_rms_v = *divergence;
        } else {
            table[i].output_rms_v = std::get<BandNoise>(noise).output_rms_v;
        }
    }
    return table;
}

}  // namespace velmora::analysis
