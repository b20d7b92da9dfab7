#include "analysis/Response.h"

#include <cmath>
#include <numbers>

#include "analysis/NodalEquations.h"

namespace velmora::analysis {

namespace {

constexpr double DegreesPerRadian = 180 / std::numbers::pi;

}  // namespace

std::complex<double> Response(FilterForm form, const FilterParts& parts, const OpAmp& opamp, double f) {
    const std::complex<double> s(0, TwoPi * f);
    const auto [num, den] = SolveOutput(AssembleNodal(form, parts, opamp, s));
    return num / den;
}

std::vector<SweepPoint> Sweep(const TransferFunction& tf, double f1, double f2, int points) {
    std::vector<SweepPoint> sweep(static_cast<std::size_t>(points));
    const double logF1 = std::log(f1);
    const double logStep = (std::log(f2) - logF1) / (points - 1);
    double previous = 0;
    for (int i = 0; i < points; ++i) {
        const double f = i == 0 ? f1 : i == points - 1 ? f2 : std::exp(logF1 + logStep * i);
        const double w = TwoPi * f;
        const std::complex<double> n = tf.num.AtJOmega(w);
        const std::complex<double> d = tf.den.AtJOmega(w);
        const std::complex<double> h = n * std::conj(d);  // same argument as N/D
        double phase = std::atan2(h.imag(), h.real()) * DegreesPerRadian;
        if (i == 0) {
            if (phase == -180) phase = 180;
        } else {
            phase -= 360 * std::nearbyint((phase - previous) / 360);
        }
        previous = phase;
        const std::complex<double> logDerivative = tf.num.DerivativeAtJOmega(w) / n - tf.den.DerivativeAtJOmega(w) / d;
        sweep[static_cast<std::size_t>(i)] = {f, 10 * std::log10(std::norm(n) / std::norm(d)), phase,
                                              -logDerivative.real()};
    }
    return sweep;
}

std::vector<SweepPoint> Sweep(FilterForm form, const FilterParts& parts, const OpAmp& opamp, double f1, double f2,
                              int points) {
    return Sweep(BuildTransferFunction(form, parts, opamp), f1, f2, points);
}

}  // namespace velmora::analysis
