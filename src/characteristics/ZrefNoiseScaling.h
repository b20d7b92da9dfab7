#pragma once

#include <string>
#include <variant>
#include <vector>

#include "analysis/OpAmp.h"
#include "analysis/noise/BandNoise.h"
#include "plugin/CharacteristicsWindow.h"

namespace velmora {

// The band's output noise of the design command's own parts for the main window's request
// with 参照Z scaled by one factor (fo, Q and H asked the same).
struct ZrefScaledNoise {
    double factor = 0;
    double zref = 0;  // ohms
    // The output RMS in volts, why it has none, or nothing where the design gives no parts
    // (it refuses the scaled request or faults) or the noise cannot be computed.
    std::variant<std::monostate, double, analysis::NoiseDivergence> outputRms;
};

// The factors 参照Z is scaled by, in rising order: 1 (the request itself) and each of
// ImpedanceScaleFactors.
std::vector<double> ZrefFactors();

// The request as the design command reads it; the warning it would show instead of a design,
// or none with one row per factor of ZrefFactors.
struct ZrefScaling {
    std::u16string refusal;
    std::vector<ZrefScaledNoise> rows;
};
ZrefScaling ScaleZref(const ResultFields& result, const analysis::OpAmp& opamp, const analysis::NoiseSources& sources,
                      const analysis::FrequencyBand& band);

}  // namespace velmora
