#include "analysis/PositiveRoots.h"

#include <algorithm>
#include <cmath>

#include "analysis/PolynomialRoots.h"

namespace velmora::analysis {

namespace {

int Degree(const Quintic& p) {
    for (int k = 5; k > 0; --k) {
        if (p.c[static_cast<std::size_t>(k)] != 0) return k;
    }
    return 0;
}

double ValueAt(const Quintic& p, int degree, double x) {
    double v = 0;
    for (int k = degree; k >= 0; --k) v = v * x + p.c[static_cast<std::size_t>(k)];
    return v;
}

Quintic Derivative(const Quintic& p) {
    Quintic d;
    for (std::size_t k = 1; k < 6; ++k) d.c[k - 1] = static_cast<double>(k) * p.c[k];
    return d;
}

// The root between lo and hi, where p is monotonic and changes sign: Newton steps from the
// middle, a halving wherever a step would leave the bracket, until the bracket closes.
double RootBetween(const Quintic& p, int degree, double lo, double hi) {
    const Quintic d = Derivative(p);
    const bool rising = ValueAt(p, degree, lo) < 0;
    double x = lo + (hi - lo) / 2;
    for (int i = 0; i < 200; ++i) {
        const double v = ValueAt(p, degree, x);
        if (v == 0) return x;
        ((v < 0) == rising ? lo : hi) = x;
        double next = x - v / ValueAt(d, degree - 1, x);
        if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;
        if (next == x || !(next > lo && next < hi)) break;
        x = next;
    }
    return x;
}

}  // namespace

Quintic operator+(const Quintic& a, const Quintic& b) {
    Quintic r;
    for (std::size_t k = 0; k < 6; ++k) r.c[k] = a.c[k] + b.c[k];
    return r;
}

Quintic operator*(const Quintic& a, double x) {
    Quintic r;
    for (std::size_t k = 0; k < 6; ++k) r.c[k] = a.c[k] * x;
    return r;
}

Quintic operator*(const Quintic& a, const Quintic& b) {
    Quintic r;
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t j = 0; i + j < 6; ++j) r.c[i + j] += a.c[i] * b.c[j];
    }
    return r;
}

void AddPositiveRoots(const Quintic& p, std::vector<double>& roots) {
    const int degree = Degree(p);
    if (degree == 0 || !std::all_of(p.c.begin(), p.c.end(), [](double x) { return std::isfinite(x); })) return;
    if (degree <= 3) {
        for (const auto& x : PolynomialRoots({{p.c[0], p.c[1], p.c[2], p.c[3]}})) {
            if (x.imag() == 0 && x.real() > 0 && std::isfinite(x.real())) roots.push_back(x.real());
        }
        return;
    }
    std::vector<double> cuts{0};
    AddPositiveRoots(Derivative(p), cuts);
    // Cauchy: every root lies below 1 + max |c_k / c_degree|.
    const double lead = p.c[static_cast<std::size_t>(degree)];
    double bound = 0;
    for (int k = 0; k < degree; ++k) bound = std::max(bound, std::fabs(p.c[static_cast<std::size_t>(k)] / lead));
    if (!std::isfinite(bound)) return;
    cuts.push_back(1 + bound);
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = cuts[i], hi = cuts[i + 1];
        const double vlo = ValueAt(p, degree, lo), vhi = ValueAt(p, degree, hi);
        if (lo < hi && ((vlo < 0 && vhi > 0) || (vlo > 0 && vhi < 0))) roots.push_back(RootBetween(p, degree, lo, hi));
    }
}

}  // namespace velmora::analysis
