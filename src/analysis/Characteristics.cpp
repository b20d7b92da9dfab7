#include "analysis/Characteristics.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "analysis/PolynomialRoots.h"
#include "analysis/TransferFunction.h"

namespace velmora::analysis {

namespace {

using Complex = std::complex<double>;

// |P(jω)|² as a polynomial in x = ω².
Polynomial SquaredMagnitude(const Polynomial& p) {
    const auto& c = p.c;
    return {{c[0] * c[0], c[1] * c[1] - 2 * c[0] * c[2], c[2] * c[2] - 2 * c[1] * c[3], c[3] * c[3]}};
}

double SquaredGain(const TransferFunction& tf, double w) { return std::norm(tf.num.AtJOmega(w)) / std::norm(tf.den.AtJOmega(w)); }

// d ln|H| / dω: the real part of d ln H / dω = j·(N'/N − D'/D).
double GainSlope(const TransferFunction& tf, double w) {
    const Complex logDerivative = tf.num.DerivativeAtJOmega(w) / tf.num.AtJOmega(w) -
                                  tf.den.DerivativeAtJOmega(w) / tf.den.AtJOmega(w);
    return -logDerivative.imag();
}

// Bisection of a sign change of f between lo and hi (f(lo) and f(hi) of opposite signs),
// on the logarithmic scale, until hi/lo is within `relative` (a bounded number of halvings,
// so values at the edge of the double range cannot keep it going).
template <class F>
double Bisect(F f, double lo, double hi, double relative) {
    const bool loPositive = f(lo) > 0;
    for (int i = 0; i < 200 && hi / lo - 1 > relative; ++i) {
        const double mid = std::sqrt(lo * hi);
        if ((f(mid) > 0) == loPositive) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return std::sqrt(lo * hi);
}

}  // namespace

PolePair DominantPoles(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    return DominantOf(BuildTransferFunction(form, parts, opamp).den, IdealPoles(form, parts));
}

std::optional<double> MinusThreeDbFrequency(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    const double H = PassbandGain(form, parts);
    const double level = H * H / 2;
    const TransferFunction tf = BuildTransferFunction(form, parts, opamp);
    // The crossings are the positive roots x = ω² of |N|² − level·|D|²; they are located from
    // that polynomial and refined on |H(jω)|² itself.
    const Polynomial crossing = SquaredMagnitude(tf.num) - SquaredMagnitude(tf.den) * level;
    const bool startsAbove = crossing.c[0] > 0;
    if (startsAbove != (form == FilterForm::LowPass)) return std::nullopt;
    if (crossing.Degree() == 0) return std::nullopt;

    std::vector<double> candidates;
    for (const Complex& x : PolynomialRoots(crossing)) {
        if (x.imag() == 0 && x.real() > 0) candidates.push_back(std::sqrt(x.real()));
    }
    std::sort(candidates.begin(), candidates.end());
    const auto above = [&](double w) { return SquaredGain(tf, w) - level; };
    for (const double w : candidates) {
        for (double spread = 1e-7; spread < 0.5; spread *= 8) {
            const double lo = w * (1 - spread), hi = w * (1 + spread);
            if ((above(lo) > 0) == startsAbove && (above(hi) > 0) != startsAbove) {
                return Bisect(above, lo, hi, 1e-12) / TwoPi;
            }
        }
    }
    return std::nullopt;
}

std::optional<Peak> FindPeak(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    const double H = PassbandGain(form, parts);
    const TransferFunction tf = BuildTransferFunction(form, parts, opamp);
    const PolePair pair = DominantOf(tf.den, IdealPoles(form, parts));
    // Q = 1/√2 comes out of the formulas a few units of rounding either side: no peak.
    if (!(pair.Q > std::sqrt(0.5) * (1 + 1e-12))) return std::nullopt;

    // Where a second-order response peaks, then widened until the slope changes sign.
    const double k = std::sqrt(1 - 1 / (2 * pair.Q * pair.Q));
    const double w0 = TwoPi * pair.fo;
    const double estimate = form == FilterForm::LowPass ? w0 * k : w0 / k;
    const auto slope = [&](double w) { return GainSlope(tf, w); };
    double lo = estimate, hi = estimate;
    for (int i = 0; i < 100 && !(slope(lo) > 0); ++i) lo /= 1.5;
    for (int i = 0; i < 100 && !(slope(hi) < 0); ++i) hi *= 1.5;
    if (!(slope(lo) > 0) || !(slope(hi) < 0)) return std::nullopt;

    const double w = Bisect(slope, lo, hi, 1e-12);
    const double gain2 = SquaredGain(tf, w);
    if (!(gain2 > H * H)) return std::nullopt;
    return Peak{w / TwoPi, 10 * std::log10(gain2)};
}

Characteristics Characterise(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    Characteristics c;
    c.ideal = AnalyseParts(form, parts);
    c.poles = DominantPoles(form, parts, opamp);
    c.f3db = MinusThreeDbFrequency(form, parts, opamp);
    c.peak = FindPeak(form, parts, opamp);
    c.openLoopGain = opamp.ideal ? DefaultOpenLoopGain : opamp.a0;
    c.gbwRequired = GbwRequired(form, parts, c.openLoopGain);
    c.a0Limit = A0Limit(form, parts, c.openLoopGain);
    c.a0Required = A0Required(form, parts);
    return c;
}

}  // namespace velmora::analysis
