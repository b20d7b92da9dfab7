#include "analysis/cascade/Approximation.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "analysis/cascade/BesselPoles.h"
#include "analysis/cascade/Bisect.h"

namespace velmora::cascade {

namespace {

using Complex = std::complex<double>;

// The poles of each type with the cut-off at 1 rad/s: one of each conjugate pair (either
// half-plane) and the real ones. The formulas are the usual closed forms, written as
// −exp(jπm/2n) and −sinh(μ + jπm/2n) over m = −n+1, −n+3, … n−1.
std::vector<Complex> ButterworthPoles(int n) {
    std::vector<Complex> poles;
    for (int m = n - 1; m >= 0; m -= 2) {
        const double angle = std::numbers::pi * m / (2 * n);
        poles.emplace_back(-std::cos(angle), -std::sin(angle));
    }
    return poles;
}

// ε² = 10^(r/10) − 1: the ripple factor of an r dB ripple.
double RippleFactor(double rippleDb) { return std::sqrt(std::pow(10.0, 0.1 * rippleDb) - 1); }

// The −3.0103 dB point of the ripple-edge response, where ε·T_n(ω) = 1 (ε < 1 for every
// ripple offered).
double HalfPowerOverRippleEdge(int n, double rippleDb) { return std::cosh(std::acosh(1 / RippleFactor(rippleDb)) / n); }

std::vector<Complex> ChebyshevPoles(int n, double rippleDb, ChebyshevCutoff cutoff) {
    const double epsilon = RippleFactor(rippleDb);
    const double mu = std::asinh(1 / epsilon) / n;
    const double scale = cutoff == ChebyshevCutoff::MinusThreeDb ? HalfPowerOverRippleEdge(n, rippleDb) : 1.0;
    std::vector<Complex> poles;
    for (int m = n - 1; m >= 0; m -= 2) {
        const double angle = std::numbers::pi * m / (2 * n);
        poles.push_back(Complex(-std::sinh(mu) * std::cos(angle), -std::cosh(mu) * std::sin(angle)) / scale);
    }
    return poles;
}

// |H(jω)|² of the all-pole response with unity gain at DC: Π |p|² / |jω − p|² over every
// pole (a pair's conjugate counts as the pole itself).
double PowerGain(const std::vector<Complex>& poles, double w) {
    double gain = 1;
    for (const Complex& p : poles) {
        const double factor = std::norm(p) / std::norm(Complex(0, w) - p);
        gain *= p.imag() != 0 ? factor * (std::norm(p) / std::norm(Complex(0, w) - std::conj(p))) : factor;
    }
    return gain;
}

std::vector<Complex> BesselPoles(int n, BesselNorm norm) {
    const std::vector<Complex> roots = ReverseBesselRoots(n);
    std::vector<Complex> poles;
    for (const Complex& r : roots) {
        if (r.imag() >= 0) poles.push_back(r);
    }
    double scale = 1;  // the factor that divides the delay-normalised poles
    if (norm == BesselNorm::Magnitude) {
        // The −3.0103 dB frequency of the delay-normalised response: |H|² falls steadily
        // from 1, and 1/2 is reached between 0.5 and 5 rad/s for every order offered.
        scale = Bisect([&](double w) { return PowerGain(poles, w) > 0.5; }, 0.5, 5.0);
    } else if (norm == BesselNorm::Phase) {
        // Asymptote a_0/s^n, as the Butterworth's 1/s^n: the poles times a_0^(−1/n).
        scale = std::pow(ReverseBesselCoefficients(n)[0], 1.0 / n);
    }
    for (Complex& p : poles) p /= scale;
    return poles;
}

Section SectionOf(const Complex& pole) {
    if (pole.imag() == 0) return {SectionKind::FirstOrder, -pole.real(), 0};
    const double f0 = std::abs(pole);
    return {SectionKind::SecondOrder, f0, f0 / (-2 * pole.real())};
}

}  // namespace

const char* TypeName(ApproximationType type) {
    switch (type) {
    case ApproximationType::Butterworth:
        return "Butterworth";
    case ApproximationType::Bessel:
        return "Bessel";
    case ApproximationType::Chebyshev:
        return "Chebyshev";
    case ApproximationType::LinkwitzRiley:
        return "Linkwitz-Riley";
    }
    return "";
}

bool OffersOrder(ApproximationType type, int order) {
    if (type == ApproximationType::LinkwitzRiley) return order >= 2 && order <= MaxLinkwitzRileyOrder && order % 2 == 0;
    return order >= MinOrder && order <= MaxOrder;
}

bool RippleInRange(double rippleDb) { return rippleDb >= MinRippleDb && rippleDb <= MaxRippleDb; }

double RippleEdge(const Approximation& a) {
    return a.chebyshevCutoff == ChebyshevCutoff::MinusThreeDb ? 1 / HalfPowerOverRippleEdge(a.order, a.rippleDb) : 1.0;
}

std::vector<Section> NormalisedSections(const Approximation& a) {
    std::vector<Section> sections;
    switch (a.type) {
    case ApproximationType::Butterworth:
        for (const Complex& p : ButterworthPoles(a.order)) sections.push_back(SectionOf(p));
        break;
    case ApproximationType::Bessel:
        for (const Complex& p : BesselPoles(a.order, a.besselNorm)) sections.push_back(SectionOf(p));
        break;
    case ApproximationType::Chebyshev:
        for (const Complex& p : ChebyshevPoles(a.order, a.rippleDb, a.chebyshevCutoff)) sections.push_back(SectionOf(p));
        break;
    case ApproximationType::LinkwitzRiley:
        // A Butterworth of half the order, squared: every pair twice, and the double real
        // pole (s + 1)² as one pair with Q = 1/2.
        for (const Complex& p : ButterworthPoles(a.order / 2)) {
            const Section s = SectionOf(p);
            if (s.kind == SectionKind::FirstOrder) {
                sections.push_back({SectionKind::SecondOrder, s.f0, 0.5});
            } else {
                sections.push_back(s);
                sections.push_back(s);
            }
        }
        break;
    }
    std::stable_sort(sections.begin(), sections.end(), [](const Section& x, const Section& y) {
        if (x.kind != y.kind) return x.kind == SectionKind::FirstOrder;
        if (x.Q != y.Q) return x.Q < y.Q;
        return x.f0 < y.f0;
    });
    return sections;
}

}  // namespace velmora::cascade
