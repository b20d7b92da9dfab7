#include "analysis/Response.h"

#include <cmath>
#include <numbers>

#include "analysis/LogFrequencies.h"
#include "analysis/NodalEquations.h"

namespace velmora::analysis {

namespace {

constexpr double DegreesPerRadian = 180 / std::numbers::pi;
constexpr double DecibelsPerNeper2 = 10 / std::numbers::ln10;  // 10·log10(x) = this · ln(x)

// A complex value as two doubles. The sweep does its complex arithmetic by hand: the library's
// operators check for infinities and NaNs through slow calls on every product and quotient.
struct Pair {
    double re, im;
};

Pair At(const Polynomial& p, double w) {
    const std::complex<double> v = p.AtJOmega(w);
    return {v.real(), v.imag()};
}
Pair DerivativeAt(const Polynomial& p, double w) {
    const std::complex<double> v = p.DerivativeAtJOmega(w);
    return {v.real(), v.imag()};
}

// a·conj(b)
Pair TimesConjugate(Pair a, Pair b) { return {a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im}; }

double Norm(Pair a) { return a.re * a.re + a.im * a.im; }

// The angle of z. The small angle between neighbouring points (|t| < 1/16) is summed from
// its series t − t³/3 + … − t¹⁵/15, which leaves out less than 2⁻⁶⁴·|t|, grouped so that the
// terms are formed side by side rather than one after another; larger angles use atan2.
double Angle(Pair z) {
    if (z.re > 0 && std::fabs(z.im) < 0.0625 * z.re) {
        const double t = z.im / z.re, u = t * t, u2 = u * u, u4 = u2 * u2;
        const double low = (1 - u * (1.0 / 3)) + u2 * (1.0 / 5 - u * (1.0 / 7));
        const double high = (1.0 / 9 - u * (1.0 / 11)) + u2 * (1.0 / 13 - u * (1.0 / 15));
        return t * (low + u4 * high);
    }
    return std::atan2(z.im, z.re);
}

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
