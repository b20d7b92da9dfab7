#pragma once

#include <array>
#include <variant>

#include "analysis/noise/BandNoise.h"

namespace velmora::analysis {

// The factors by which the designer's main noise lever, the impedance level (参照Z), is
// shown scaled: every resistor times k, every capacitor over k, so fo, Q and H stay.
inline constexpr std::array<double, 4> ImpedanceScaleFactors = {0.1, 0.3, 3, 10};

// The form's parts with every resistor times k and every capacitor over k (k > 0).
FilterParts ScaleImpedance(FilterForm form, const FilterParts& parts, double k);

// The band's total output RMS (V) with the impedance scaled by one factor, or why it diverges.
struct ScaledImpedanceNoise {
    double factor = 0;
    std::variant<double, NoiseDivergence> output_rms_v;
};

// One row per ImpedanceScaleFactors entry, in that order; the op-amp and the sources stay.
std::array<ScaledImpedanceNoise, ImpedanceScaleFactors.size()> ImpedanceScalingTable(FilterForm form,
                                                                                     const FilterParts& parts,
                                                                                     const OpAmp& opamp,
                                                                                     const NoiseSources& sources,
                                                                                     const FrequencyBand& band);

}  // namespace velmora::analysis
