#pragma once

#include <array>
#include <complex>

namespace velmora::analysis {

// A real polynomial in s of degree at most 3, coefficients in ascending powers. The
// circuits' nodal determinants never exceed the third degree.
struct Polynomial {
    std::array<double, 4> c{};

    // The value at s = jω: even powers give the real part, odd powers the imaginary part.
    std::complex<double> AtJOmega(double w) const {
        const double w2 = w * w;
        return {c[0] - c[2] * w2, w * (c[1] - c[3] * w2)};
    }
    // The derivative dP/ds at s = jω.
    std::complex<double> DerivativeAtJOmega(double w) const {
        const double w2 = w * w;
        return {c[1] - 3 * c[3] * w2, w * (2 * c[2])};
    }
    int Degree() const {
        for (int k = 3; k > 0; --k) {
            if (c[k] != 0) return k;
        }
        return 0;
    }
};

inline Polynomial operator+(const Polynomial& a, const Polynomial& b) {
    Polynomial r;
    for (int k = 0; k < 4; ++k) r.c[k] = a.c[k] + b.c[k];
    return r;
}
inline Polynomial operator-(const Polynomial& a, const Polynomial& b) {
    Polynomial r;
    for (int k = 0; k < 4; ++k) r.c[k] = a.c[k] - b.c[k];
    return r;
}
inline Polynomial operator*(const Polynomial& a, double x) {
    Polynomial r;
    for (int k = 0; k < 4; ++k) r.c[k] = a.c[k] * x;
    return r;
}
// The product; terms above the third degree cannot arise from the circuits' equations and
// are not kept.
inline Polynomial operator*(const Polynomial& a, const Polynomial& b) {
    Polynomial r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; i + j < 4; ++j) r.c[i + j] += a.c[i] * b.c[j];
    }
    return r;
}

}  // namespace velmora::analysis
