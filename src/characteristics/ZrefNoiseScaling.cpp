#include "characteristics/ZrefNoiseScaling.h"

#include <algorithm>

#include "analysis/noise/ImpedanceScaling.h"
#include "commands/DesignReading.h"
#include "numeric/Real.h"

namespace velmora {

std::vector<double> ZrefFactors() {
    std::vector<double> factors(analysis::ImpedanceScaleFactors.begin(), analysis::ImpedanceScaleFactors.end());
    factors.push_back(1);
    std::sort(factors.begin(), factors.end());
    return factors;
}

ZrefScaling ScaleZref(const ResultFields& result, const analysis::OpAmp& opamp, const analysis::NoiseSources& sources,
                      const analysis::FrequencyBand& band) {
    const DesignReading reading = ReadDesignRequest(result.form, DesignTexts::Of(result.texts));
    if (!reading.warning.empty()) return {std::u16string(reading.warning), {}};
    ZrefScaling scaling;
    for (const double k : ZrefFactors()) {
        DesignRequest request = reading.request;
        request.zref *= k;
        ZrefScaledNoise row{k, request.zref, {}};
        try {
            if (const std::optional<FilterParts> parts = DesignParts(request)) {
                const auto noise = analysis::IntegrateNoise(request.form, *parts, opamp, sources, band);
                if (const auto* divergence = std::get_if<analysis::NoiseDivergence>(&noise)) {
                    row.outputRms = *divergence;
                } else {
                    row.outputRms = std::get<analysis::BandNoise>(noise).output_rms_v;
                }
            }
        } catch (const ArithmeticFault&) {  // the row stays empty
        }
        scaling.rows.push_back(row);
    }
    return scaling;
}

}  // namespace velmora
