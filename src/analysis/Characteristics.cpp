#include "analysis/Characteristics.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "analysis/PolynomialRoots.h"
#include "analysis/TransferFunction.h"

namespace velmora::analysis {

namespace {

using Complex = std::complex<double>;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

PolePair PairOf(Complex p1, Complex p2) {
    const double w0 = std::sqrt((p1 * p2).real());
    return {w0 / TwoPi, w0 / -(p1 + p2).real()};
}

double DistanceTo(Complex p, const std::vector<Complex>& ideal) {
    double d = std::numeric_limits<double>::infinity();
    for (const Complex& q : ideal) d = std::min(d, std::abs(p - q));
    return d;
}

std::vector<Complex> IdealPoles(FilterForm form, const FilterParts& parts) {
    return PolynomialRoots(BuildTransferFunction(form, parts, OpAmp::Ideal()).den);
}

PolePair DominantOf(const Polynomial& den, const std::vector<Complex>& ideal) {
    std::vector<Complex> roots = PolynomialRoots(den);
    if (roots.size() < 2) return {NaN, NaN};
    if (roots.size() == 3) {
        // A complex pair is the dominant one; of three real poles, drop the farthest.
        const auto complex = std::find_if(roots.begin(), roots.end(), [](Complex r) { return r.imag() != 0; });
        if (complex != roots.end()) return PairOf(*complex, std::conj(*complex));
        const auto farthest = std::max_element(roots.begin(), roots.end(), [&](Complex a, Complex b) {
            return DistanceTo(a, ideal) < DistanceTo(b, ideal);
        });
        roots.erase(farthest);
    }
    return PairOf(roots[0], roots[1]);
}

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

std::optional<double> GbwRequired(FilterForm form, const FilterParts& parts, double a0) {
    const SecondOrder ideal = AnalyseParts(form, parts);
    const std::vector<Complex> idealPoles = IdealPoles(form, parts);
    // The larger relative error of fo and Q; infinite where the poles are not a pair.
    const auto deviation = [&](double gbw) {
        const PolePair pair = DominantOf(BuildTransferFunction(form, parts, OpAmp::SinglePole(gbw, a0)).den, idealPoles);
        const double d = std::max(std::fabs(pair.fo / ideal.fo - 1), std::fabs(pair.Q / ideal.Q - 1));
        return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    };
    const auto enough = [&](double gbw) { return deviation(gbw) <= 0.01; };

    // Far enough from the op-amp's limits the error falls as 1/GBW: a few steps of that model
    // usually land within the 0.1 % at once. First estimate on the noise-gain scale (1 + H).
    const double estimate = 100 * (1 + std::fabs(ideal.H)) * ideal.Q * ideal.fo;
    double gbw = estimate;
    for (int i = 0; i < 3; ++i) {
        const double d = deviation(gbw);
        if (!(d > 0 && d < 1)) break;
        gbw *= d / 0.01 * 1.0002;  // aim just above the edge
    }
    if (std::isfinite(gbw) && gbw > 0 && enough(gbw) && !enough(gbw / 1.001)) return gbw;

    // Otherwise bracket the edge by factors of four and halve the bracket.
    double lo = estimate, hi = estimate;
    if (enough(estimate)) {
        for (int i = 0; i < 60 && enough(lo); ++i) {
            hi = lo;
            lo /= 4;
        }
        if (enough(lo)) return lo;
    } else {
        // 4^14 ≈ 2.7e8: beyond that no GBW is taken to be enough.
        for (int i = 0; !enough(hi); ++i) {
            if (i == 14) return std::nullopt;
            lo = hi;
            hi *= 4;
        }
    }
    for (int i = 0; i < 200 && hi / lo > 1.001; ++i) {
        const double mid = std::sqrt(lo * hi);
        if (enough(mid)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return hi;
}

Characteristics Characterise(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    Characteristics c;
    c.ideal = AnalyseParts(form, parts);
    c.poles = DominantPoles(form, parts, opamp);
    c.f3db = MinusThreeDbFrequency(form, parts, opamp);
    c.peak = FindPeak(form, parts, opamp);
    c.gbwRequired = GbwRequired(form, parts, opamp.ideal ? DefaultOpenLoopGain : opamp.a0);
    return c;
}

}  // namespace velmora::analysis
