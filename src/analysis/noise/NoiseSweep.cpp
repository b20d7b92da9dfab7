#include "analysis/noise/NoiseSweep.h"

#include <cmath>

#include "analysis/LogFrequencies.h"
#include "analysis/noise/NoiseProfile.h"

namespace velmora::analysis {

// Column by column, each pass free of any chain from one point to the next, so that the
// compiler can work on several points at once (square roots included: the library is built
// without errno for them).
NoiseSweep SweepNoise(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const NoiseSources& sources,
                      double f1, double f2, int points) {
    const NoiseProfile spectrum = BuildNoiseProfile(form, parts, opamp, sources);
    const NoiseTransfers& t = spectrum.transfers;
    const std::size_t count = static_cast<std::size_t>(points);
    NoiseSweep sweep;
    sweep.f_hz.resize(count);
    ForEachLogFrequency(f1, f2, points, [&](std::size_t i, double f) { sweep.f_hz[i] = f; });

    // 1/|D|² and 1/f from one division: 1/(|D|²·f).
    std::vector<double> inverseDen(count), inverseF(count), total(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double f = sweep.f_hz[k], w = TwoPi * f;
        const double den = SquaredMagnitudeAt(t.den, w, w * w);
        const double inverse = 1 / (den * f);
        inverseDen[k] = inverse * f;
        inverseF[k] = inverse * den;
    }
    for (const NoiseContributor c : spectrum.contributors) {
        const std::size_t i = ContributorIndex(c);
        const Polynomial& transfer = t.source[i];
        const double strength = spectrum.strength[i], corner = spectrum.corner[i];
        std::vector<double>& column = sweep.perSource[i];
        column.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            const double w = TwoPi * sweep.f_hz[k];
            const double power = strength * (1 + corner * inverseF[k]) * (SquaredMagnitudeAt(transfer, w, w * w) * inverseDen[k]);
            total[k] += power;
            column[k] = std::sqrt(power);
        }
    }
    sweep.output.resize(count);
    sweep.input.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double w = TwoPi * sweep.f_hz[k];
        const double gain2 = SquaredMagnitudeAt(t.input, w, w * w) * inverseDen[k];
        sweep.output[k] = std::sqrt(total[k]);
        sweep.input[k] = std::sqrt(total[k] / gain2);
    }
    return sweep;
}

}  // namespace velmora::analysis
