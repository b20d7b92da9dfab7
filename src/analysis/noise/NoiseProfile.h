#pragma once

#include <span>

#include "analysis/noise/NoiseContributor.h"
#include "analysis/noise/NoiseSources.h"
#include "analysis/noise/NoiseTransfers.h"

namespace velmora::analysis {

// The noise of one circuit as functions of frequency: the transfers and, per contributor,
// the power density of the source itself, strength·(1 + corner/f): 4kT/R (A²/Hz) for a
// resistor, en² (V²/Hz) and in² (A²/Hz) for the op-amp with their 1/f corners (Hz, 0 none).
// Slots the form lacks hold 0.
struct NoiseProfile {
    std::span<const NoiseContributor> contributors;
    NoiseTransfers transfers;
    PerContributor strength{};
    PerContributor corner{};
};

// Of the form's circuit, or of another on the same nodes (as BuildNoiseTransfers takes it).
NoiseProfile BuildNoiseProfile(FilterForm form, const FilterParts& parts, const OpAmp& opamp,
                                 const NoiseSources& sources);
NoiseProfile BuildNoiseProfile(std::span<const Branch> topology, std::span<const NoiseContributor> contributors,
                                 const FilterParts& parts, const OpAmp& opamp, const NoiseSources& sources);

// The spectrum at one frequency: each contributor's output power density (V²/Hz) and the
// response's squared gain |H(f)|².
struct NoisePowers {
    PerContributor output{};
    double gain2 = 0;
};

// |P(jω)|² from P(jω)'s real and imaginary parts (x = ω²), which keeps full relative
// precision at a sharp resonance where the expanded polynomial in ω² would cancel.
inline double SquaredMagnitudeAt(const Polynomial& p, double w, double x) {
    const double re = p.c[0] - p.c[2] * x;
    const double im = w * (p.c[1] - p.c[3] * x);
    return re * re + im * im;
}

// At f > 0 hertz.
inline NoisePowers NoisePowersAt(const NoiseProfile& spectrum, double f) {
    const double w = TwoPi * f, x = w * w;
    const double inverseDen = 1 / SquaredMagnitudeAt(spectrum.transfers.den, w, x);
    const double inverseF = 1 / f;
    NoisePowers powers;
    for (const NoiseContributor c : spectrum.contributors) {
        const std::size_t i = ContributorIndex(c);
        powers.output[i] = spectrum.strength[i] * (1 + spectrum.corner[i] * inverseF) *
                           (SquaredMagnitudeAt(spectrum.transfers.source[i], w, x) * inverseDen);
    }
    powers.gain2 = SquaredMagnitudeAt(spectrum.transfers.input, w, x) * inverseDen;
    return powers;
}

}  // namespace velmora::analysis
