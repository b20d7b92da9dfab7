#pragma once

#include <optional>
#include <string>

#include "analysis/OpAmp.h"
#include "analysis/noise/BandNoise.h"
#include "analysis/noise/NoiseSweep.h"

namespace velmora::cli {

// Everything `noise` reports for one set of parts. The 1/f corners are none where not given;
// the band's upper end may be infinite; the output noise of the band is finite (a diverging
// one ends the run as a fault), the input-referred noise may diverge.
struct NoiseReport {
    FilterForm form;
    FilterParts parts;
    analysis::OpAmp opamp;
    analysis::NoiseSources sources;
    std::optional<double> fce, fci;
    analysis::FrequencyBand band;
    analysis::BandNoise noise;
    analysis::NoiseSweep sweep;
};

// One JSON object and a line end; numbers in the shortest text that reads back exactly; an
// infinite band end and a diverging input-referred RMS as null.
std::string FormatNoiseJson(const NoiseReport& report);
// The band's RMS at the output and referred to the input, and each source's RMS and share,
// in a few lines for people; not the sweep.
std::string FormatNoiseSummary(const NoiseReport& report);

// Why a band has no finite RMS, in a sentence: at the output (`input` false) or referred
// to the input; `ideal` where the op-amp has no bandwidth limit.
std::string DivergenceReason(const analysis::NoiseDivergence& divergence, bool input, bool ideal);

// Whether every number the report would print is finite.
bool IsFinite(const NoiseReport& report);

}  // namespace velmora::cli
