#include "analysis/PolynomialRoots.h"

#include <algorithm>
#include <cmath>

namespace velmora::analysis {

namespace {

using Complex = std::complex<double>;

// Complex arithmetic by hand: the library's operators check for infinities and NaNs through
// slow calls on every product and quotient, and these run in every search step.
Complex Multiply(Complex a, Complex b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

Complex Divide(Complex a, Complex b) {
    const double inverse = 1 / (b.real() * b.real() + b.imag() * b.imag());
    return {(a.real() * b.real() + a.imag() * b.imag()) * inverse, (a.imag() * b.real() - a.real() * b.imag()) * inverse};
}

Complex ValueAt(const Polynomial& p, int degree, Complex s) {
    Complex v = p.c[static_cast<std::size_t>(degree)];
    for (int k = degree - 1; k >= 0; --k) v = Multiply(v, s) + p.c[static_cast<std::size_t>(k)];
    return v;
}

Complex DerivativeAt(const Polynomial& p, int degree, Complex s) {
    Complex v = double(degree) * p.c[static_cast<std::size_t>(degree)];
    for (int k = degree - 1; k >= 1; --k) v = Multiply(v, s) + double(k) * p.c[static_cast<std::size_t>(k)];
    return v;
}

// Newton steps while they bring the polynomial's value down.
Complex Polish(const Polynomial& p, int degree, Complex root) {
    double size = std::norm(ValueAt(p, degree, root));
    for (int i = 0; i < 4 && size > 0; ++i) {
        const Complex d = DerivativeAt(p, degree, root);
        if (d == Complex(0)) break;
        const Complex next = root - Divide(ValueAt(p, degree, root), d);
        const double nextSize = std::norm(ValueAt(p, degree, next));
        if (!(nextSize < size)) break;
        root = next;
        size = nextSize;
    }
    return root;
}

// x² + b·x + c = 0 without cancellation: the larger root first, the other from the product.
void QuadraticRoots(double b, double c, std::vector<Complex>& roots) {
    const double disc = b * b / 4 - c;
    if (disc >= 0) {
        const double big = -b / 2 - std::copysign(std::sqrt(disc), b);
        roots.emplace_back(big);
        roots.emplace_back(big != 0 ? c / big : 0.0);
    } else {
        const double im = std::sqrt(-disc);
        roots.emplace_back(-b / 2, im);
        roots.emplace_back(-b / 2, -im);
    }
}

// One real root of the monic cubic x³ + a·x² + b·x + c: Newton's method kept inside a
// bracket that always holds a root (bisecting where a step would leave it), started from the
// closed-form estimate. The closed forms alone lose the smaller roots when the roots lie
// many decades apart, as a fast op-amp's pole does.
double RealCubicRoot(double a, double b, double c) {
    const auto value = [&](double x) { return ((x + a) * x + b) * x + c; };
    const auto slope = [&](double x) { return (3 * x + 2 * a) * x + b; };
    // Every root lies within this bound (Fujiwara).
    const double bound = 2 * std::max({std::fabs(a), std::sqrt(std::fabs(b)), std::cbrt(std::fabs(c) / 2)});
    double lo = -bound, hi = bound;  // value(lo) ≤ 0 ≤ value(hi)
    const double q = (a * a - 3 * b) / 9;
    const double r = (2 * a * a * a - 9 * a * b + 27 * c) / 54;
    double x;
    if (r * r < q * q * q) {
        x = -2 * std::sqrt(q) * std::cos(std::acos(r / std::sqrt(q * q * q)) / 3) - a / 3;
    } else {
        const double big = -std::copysign(std::cbrt(std::fabs(r) + std::sqrt(r * r - q * q * q)), r);
        x = big + (big != 0 ? q / big : 0.0) - a / 3;
    }
    if (!(x > lo && x < hi)) x = 0;
    for (int i = 0; i < 400 && hi - lo > 0; ++i) {
        const double v = value(x);
        if (v == 0) return x;
        (v < 0 ? lo : hi) = x;
        const double d = slope(x);
        double next = d != 0 ? x - v / d : lo / 2 + hi / 2;
        if (!(next > lo && next < hi)) next = lo / 2 + hi / 2;
        if (next == x) break;
        x = next;
    }
    return x;
}

// Where the cubic term is too small to move the roots near the quadratic's scale √|c0/c2|
// by a unit in the last place (an op-amp whose pole lies dozens of decades above the
// filter's), those are the quadratic's roots, and the far root is −c2/c3 to the same
// precision; the far root is dropped where it lies beyond the double range. The cubic's own
// normalised coefficients would overflow there.
bool CubicTermNegligible(const Polynomial& p) {
    if (p.c[2] == 0 || p.c[0] == 0) return false;
    const double scale = std::sqrt(std::fabs(p.c[0] / p.c[2]));
    return std::fabs(p.c[3]) / std::fabs(p.c[2]) * scale <= 0x1p-60;
}

}  // namespace

std::vector<Complex> PolynomialRoots(const Polynomial& p) {
    const int degree = p.Degree();
    std::vector<Complex> roots;
    roots.reserve(3);
    if (degree == 1) {
        roots.emplace_back(-p.c[0] / p.c[1]);
        return roots;
    }
    if (degree == 2) {
        QuadraticRoots(p.c[1] / p.c[2], p.c[0] / p.c[2], roots);
    } else if (degree == 3 && CubicTermNegligible(p)) {
        QuadraticRoots(p.c[1] / p.c[2], p.c[0] / p.c[2], roots);
        if (const double far = -p.c[2] / p.c[3]; std::isfinite(far)) roots.emplace_back(far);
        return roots;
    } else if (degree == 3) {
        const double a = p.c[2] / p.c[3], b = p.c[1] / p.c[3], c = p.c[0] / p.c[3];
        const double r = RealCubicRoot(a, b, c);
        // Divide out (x − r): from the constant term when r is the largest root, else from the top.
        double qb, qc;
        if (r != 0 && std::fabs(r) * r * r > std::fabs(c)) {
            qc = -c / r;
            qb = (qc - b) / r;
        } else {
            qb = a + r;
            qc = b + r * qb;
        }
        roots.emplace_back(r);
        QuadraticRoots(qb, qc, roots);
    }
    for (Complex& root : roots) {
        const bool real = root.imag() == 0;
        root = Polish(p, degree, root);
        if (real) root.imag(0);
    }
    // Keep complex roots exact conjugates.
    for (std::size_t i = 0; i + 1 < roots.size(); ++i) {
        if (roots[i].imag() != 0 && roots[i + 1].imag() != 0) roots[i + 1] = std::conj(roots[i]);
    }
    return roots;
}

}  // namespace velmora::analysis
