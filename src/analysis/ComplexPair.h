#pragma once

#include <cmath>
#include <complex>

#include "analysis/Polynomial.h"

namespace velmora::analysis {

// A complex value as two doubles. The sweeps do their complex arithmetic by hand: the
// library's operators check for infinities and NaNs through slow calls on every product and
// quotient.
struct Pair {
    double re, im;
};

inline Pair At(const Polynomial& p, double w) {
    const std::complex<double> v = p.AtJOmega(w);
    return {v.real(), v.imag()};
}
inline Pair DerivativeAt(const Polynomial& p, double w) {
    const std::complex<double> v = p.DerivativeAtJOmega(w);
    return {v.real(), v.imag()};
}

// a·conj(b)
inline Pair TimesConjugate(Pair a, Pair b) { return {a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im}; }

inline double Norm(Pair a) { return a.re * a.re + a.im * a.im; }

// The angle of z. The small angle between neighbouring points (|t| < 1/16) is summed from
// its series t − t³/3 + … − t¹⁵/15, which leaves out less than 2⁻⁶⁴·|t|, grouped so that the
// terms are formed side by side rather than one after another; larger angles use atan2.
inline double Angle(Pair z) {
    if (z.re > 0 && std::fabs(z.im) < 0.0625 * z.re) {
        const double t = z.im / z.re, u = t * t, u2 = u * u, u4 = u2 * u2;
        const double low = (1 - u * (1.0 / 3)) + u2 * (1.0 / 5 - u * (1.0 / 7));
        const double high = (1.0 / 9 - u * (1.0 / 11)) + u2 * (1.0 / 13 - u * (1.0 / 15));
        return t * (low + u4 * high);
    }
    return std::atan2(z.im, z.re);
}

}  // namespace velmora::analysis
