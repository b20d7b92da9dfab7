#include "analysis/Response.h"

#include <cmath>
#include <numbers>

#include "analysis/ComplexPair.h"
#include "analysis/LogFrequencies.h"
#include "analysis/NodalEquations.h"

namespace velmora::analysis {

namespace {

constexpr double DegreesPerRadian = 180 / std::numbers::pi;
constexpr double DecibelsPerNeper2 = 10 / std::numbers::ln10;  // 10·log10(x) = this · ln(x)

}  // namespace

std::complex<double> Response(FilterForm form, const FilterParts& parts, const OpAmp& opamp, double f) {
    const std::complex<double> s(0, TwoPi * f);
    const auto [num, den] = SolveOutput(AssembleNodal(form, parts, opamp, s));
    return num / den;
}

// Four passes, each with no long chain from one point to the next, so that a processor
// works on several points at once.
std::vector<SweepPoint> Sweep(const TransferFunction& tf, double f1, double f2, int points) {
    const std::size_t count = static_cast<std::size_t>(points);
    std::vector<SweepPoint> sweep(count);
    std::vector<Pair> angles(count);  // H at each point, for the phase

    ForEachLogFrequency(f1, f2, points, [&](std::size_t i, double f) { sweep[i].f_hz = f; });

    for (std::size_t i = 0; i < count; ++i) {
        const double w = TwoPi * sweep[i].f_hz;
        const Pair n = At(tf.num, w), d = At(tf.den, w);
        const double normN = Norm(n), inverseNormD = 1 / Norm(d);
        // H = N·conj(D)/|D|²: its angle is the phase, and neighbours' product stays in range
        // wherever the gain does.
        const Pair nd = TimesConjugate(n, d);
        angles[i] = {nd.re * inverseNormD, nd.im * inverseNormD};
        sweep[i].gain_db = normN * inverseNormD;  // |H|², in dB below
        // −dφ/dω = −Re(N'/N) + Re(D'/D)
        sweep[i].group_delay_s = -TimesConjugate(DerivativeAt(tf.num, w), n).re / normN +
                                 TimesConjugate(DerivativeAt(tf.den, w), d).re * inverseNormD;
    }

    for (SweepPoint& p : sweep) p.gain_db = DecibelsPerNeper2 * std::log(p.gain_db);

    double phase = std::atan2(angles[0].im, angles[0].re) * DegreesPerRadian;
    if (phase == -180) phase = 180;
    sweep[0].phase_deg = phase;
    for (std::size_t i = 1; i < count; ++i) {
        phase += Angle(TimesConjugate(angles[i], angles[i - 1])) * DegreesPerRadian;
        sweep[i].phase_deg = phase;
    }
    return sweep;
}

std::vector<SweepPoint> Sweep(FilterForm form, const FilterParts& parts, const OpAmp& opamp, double f1, double f2,
                              int points) {
    return Sweep(BuildTransferFunction(form, parts, opamp), f1, f2, points);
}

}  // namespace velmora::analysis
