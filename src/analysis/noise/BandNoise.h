#pragma once

#include <variant>

#include "analysis/OpAmp.h"
#include "analysis/noise/NoiseContributor.h"
#include "analysis/noise/NoiseSources.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The relative error to which a band's noise powers are integrated.
inline constexpr double NoiseBandRelativeError = 1e-9;

// A band of frequencies in hertz, 0 ≤ from < to ≤ ∞: from may be 0 and to infinity().
struct FrequencyBand {
    double from = 0;
    double to = 0;
};

enum class BandEnd { ZeroHertz, Infinity };

// Why a band's noise has no finite RMS: a source whose power density falls no faster than
// 1/f towards infinity, or rises at least as fast as 1/f towards 0 Hz (a 1/f corner does,
// wherever the source reaches the output at DC).
struct NoiseDivergence {
    NoiseContributor source;
    BandEnd end;
};

// The noise in a band, RMS in volts: at the output in total and per contributor (0 in the
// slot a form lacks), each contributor's share of the output power (0..1), and the total
// referred to the input, the RMS of the input-referred density (the integral of
// density²/|H|², as SPICE's inoise_total), which can diverge where the output does not: at
// infinity for the low-pass, whose |H| falls there, and at 0 Hz for the high-pass.
struct BandNoise {
    double output_rms_v = 0;
    PerContributor rms_v{};
    PerContributor share{};
    std::variant<double, NoiseDivergence> input_rms_v;
};

// The band's noise to NoiseBandRelativeError, integrated adaptively over ln f with the
// exact power-law tails of the densities beyond every pole, zero and corner; or the first
// source (in the form's order, 0 Hz before infinity) whose output noise diverges. Parts
// positive and finite, sources as NoiseSources states. Throws ArithmeticFault where a value
// overflows.
std::variant<BandNoise, NoiseDivergence> IntegrateNoise(FilterForm form, const FilterParts& parts, const OpAmp& opamp,
                                                        const NoiseSources& sources, const FrequencyBand& band);

}  // namespace velmora::analysis
