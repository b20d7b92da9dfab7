#include "analysis/cascade/BesselPoles.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmora::cascade {

namespace {

using Complex = std::complex<double>;

// The polynomial's value and derivative at z by Horner's rule.
void Evaluate(const std::vector<double>& a, Complex z, Complex& value, Complex& slope) {
    value = a.back();
    slope = 0;
    for (std::size_t k = a.size() - 1; k-- > 0;) {
        slope = slope * z + value;
        value = value * z + a[k];
    }
}

// A number as the unevaluated sum hi + lo of two doubles (|lo| at most half an ulp of hi):
// about 32 digits. Near a root of θ_10 the terms a_k·z^k cancel to a thousandth of their
// size, and a double's Horner sum would leave the root only 13 digits; in these, Newton's
// method settles on the root to the last bit of a double.
struct TwoDouble {
    double hi, lo;
};

TwoDouble TwoSum(double a, double b) {
    const double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

TwoDouble Add(TwoDouble x, TwoDouble y) {
    const TwoDouble s = TwoSum(x.hi, y.hi);
    return TwoSum(s.hi, s.lo + x.lo + y.lo);
}

TwoDouble Times(TwoDouble x, double y) {
    const double p = x.hi * y;
    return TwoSum(p, std::fma(x.hi, y, -p) + x.lo * y);
}

TwoDouble Negate(TwoDouble x) { return {-x.hi, -x.lo}; }

// θ(z) by Horner's rule in TwoDouble arithmetic, rounded to doubles at the end.
Complex AccurateValue(const std::vector<double>& a, Complex z) {
    TwoDouble re{a.back(), 0}, im{0, 0};
    for (std::size_t k = a.size() - 1; k-- > 0;) {
        const TwoDouble nextRe = Add(Add(Times(re, z.real()), Negate(Times(im, z.imag()))), {a[k], 0});
        im = Add(Times(re, z.imag()), Times(im, z.real()));
        re = nextRe;
    }
    return {re.hi + re.lo, im.hi + im.lo};
}

// Newton steps with the accurate value while they bring |θ(z)| down.
Complex Polish(const std::vector<double>& a, Complex z) {
    Complex value = AccurateValue(a, z);
    for (int i = 0; i < 8 && std::abs(value) > 0; ++i) {
        Complex unused, slope;
        Evaluate(a, z, unused, slope);
        const Complex next = z - value / slope;
        const Complex nextValue = AccurateValue(a, next);
        if (!(std::abs(nextValue) < std::abs(value))) break;
        z = next;
        value = nextValue;
    }
    return z;
}

// The iteration only has to come near enough for Newton's method to take over: in plain
// double arithmetic its steps stall at the noise of θ's value, about 1e-13.
constexpr int MaxAberthSweeps = 500;
constexpr double AberthTolerance = 1e-10;  // relative step at which it hands over
// A root whose imaginary part is this small against its size is the real root of an odd n
// (the complex roots of θ_n stand well off the axis).
constexpr double RealRootSlack = 1e-9;

}  // namespace

std::vector<double> ReverseBesselCoefficients(int n) {
    // a_n = 1 and a_k = a_(k+1)·(2n − k)·(k + 1) / (2·(n − k)), exact in integers.
    std::vector<std::uint64_t> exact(static_cast<std::size_t>(n) + 1);
    exact[static_cast<std::size_t>(n)] = 1;
    for (int k = n - 1; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(k);
        exact[i] = exact[i + 1] * static_cast<std::uint64_t>((2 * n - k) * (k + 1)) / static_cast<std::uint64_t>(2 * (n - k));
    }
    return {exact.begin(), exact.end()};
}

std::vector<Complex> ReverseBesselRoots(int n) {
    const std::vector<double> a = ReverseBesselCoefficients(n);
    // Start on the circle whose radius is the roots' geometric mean, turned off the axes.
    const double radius = std::pow(a[0], 1.0 / n);
    std::vector<Complex> z(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) z[static_cast<std::size_t>(i)] = std::polar(radius, 2 * std::numbers::pi * i / n + 0.4);

    for (int sweep = 0; sweep < MaxAberthSweeps; ++sweep) {
        double largestStep = 0;
        for (std::size_t i = 0; i < z.size(); ++i) {
            Complex value, slope;
            Evaluate(a, z[i], value, slope);
            if (value == Complex(0)) continue;
            const Complex ratio = value / slope;
            Complex repulsion = 0;
            for (std::size_t j = 0; j < z.size(); ++j) {
                if (j != i) repulsion += 1.0 / (z[i] - z[j]);
            }
            const Complex step = ratio / (1.0 - ratio * repulsion);
            z[i] -= step;
            largestStep = std::max(largestStep, std::abs(step) / std::abs(z[i]));
        }
        if (largestStep < AberthTolerance) break;
    }

    for (Complex& root : z) {
        root = Polish(a, root);
        // A real root comes back with a vanishing imaginary part; make it exactly real.
        if (std::fabs(root.imag()) < RealRootSlack * std::abs(root)) root = Polish(a, Complex(root.real(), 0)).real();
    }
    return z;
}

}  // namespace velmora::cascade
