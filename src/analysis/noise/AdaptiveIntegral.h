#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "numeric/Real.h"

namespace velmora::analysis {

namespace detail {

// The 15-point Kronrod rule and its embedded 7-point Gauss rule on [−1, 1] (QUADPACK's
// qk15): nodes from the largest down to the centre, Gauss weights for the odd-numbered nodes
// and the centre.
inline constexpr std::array<double, 8> KronrodNodes = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851, 0.864864423359769072789712788640926,
    0.741531185599394439863864773280788, 0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
inline constexpr std::array<double, 8> KronrodWeights = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204, 0.104790010322250183839876322541518,
    0.140653259715525918745189590510238, 0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
inline constexpr std::array<double, 4> GaussWeights = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780, 0.381830050505118944950369775488975,
    0.417959183673469387755102040816327};

template <std::size_t N>
struct QuadratureInterval {
    double a, b;
    std::array<double, N> integral;
    std::array<double, N> error;
};

// One interval by the Kronrod rule, with QUADPACK's estimate of its error: the difference
// from the Gauss rule, sharpened by the integrand's variation over the interval, never below
// what rounding leaves.
template <std::size_t N, class F>
QuadratureInterval<N> KronrodInterval(const F& f, double a, double b) {
    const double centre = (a + b) / 2, half = (b - a) / 2;
    std::array<std::array<double, N>, 15> values;
    values[14] = f(centre);
    for (std::size_t j = 0; j < 7; ++j) {
        values[2 * j] = f(centre - half * KronrodNodes[j]);
        values[2 * j + 1] = f(centre + half * KronrodNodes[j]);
    }
    QuadratureInterval<N> r{a, b, {}, {}};
    for (std::size_t c = 0; c < N; ++c) {
        double kronrod = KronrodWeights[7] * values[14][c];
        double gauss = GaussWeights[3] * values[14][c];
        double absolute = std::fabs(kronrod);
        for (std::size_t j = 0; j < 7; ++j) {
            const double pair = values[2 * j][c] + values[2 * j + 1][c];
            kronrod += KronrodWeights[j] * pair;
            absolute += KronrodWeights[j] * (std::fabs(values[2 * j][c]) + std::fabs(values[2 * j + 1][c]));
            if (j % 2 == 1) gauss += GaussWeights[j / 2] * pair;
        }
        const double mean = kronrod / 2;
        double variation = KronrodWeights[7] * std::fabs(values[14][c] - mean);
        for (std::size_t j = 0; j < 7; ++j) {
            variation += KronrodWeights[j] * (std::fabs(values[2 * j][c] - mean) + std::fabs(values[2 * j + 1][c] - mean));
        }
        double error = std::fabs((kronrod - gauss) * half);
        variation *= std::fabs(half);
        if (variation != 0 && error != 0) {
            const double ratio = 200 * error / variation;
            error = variation * std::min(1.0, ratio * std::sqrt(ratio));  // ratio^1.5
        }
        r.integral[c] = kronrod * half;
        r.error[c] = std::max(50 * std::numeric_limits<double>::epsilon() * absolute * std::fabs(half), error);
        if (!std::isfinite(r.integral[c]) || !std::isfinite(r.error[c])) RaiseFault(FaultKind::Overflow);
    }
    return r;
}

}  // namespace detail

// The most intervals an integral may be cut into. Smooth integrands need a few dozen, a
// resonance of Q 10⁴ about a hundred; one that never settles is a fault rather than a
// figure short of its precision.
inline constexpr std::size_t MaxQuadratureIntervals = 1000;

// The integrals over [cuts.front(), cuts.back()] of a function of one variable giving N
// non-negative values, each to `relative` error: adaptive Gauss–Kronrod on the intervals
// between the cuts (sorted, at least two), always halving the interval whose error weighs
// most against the bounds, until every component's summed error estimate is within
// `relative` times its integral. Throws ArithmeticFault: Overflow where a value or an
// integral is not finite, InvalidOperation where MaxQuadratureIntervals do not suffice.
template <std::size_t N, class F>
std::array<double, N> IntegrateAdaptive(const F& f, std::span<const double> cuts, double relative) {
    std::vector<detail::QuadratureInterval<N>> intervals;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) intervals.push_back(detail::KronrodInterval<N>(f, cuts[i], cuts[i + 1]));
    while (true) {
        std::array<double, N> total{}, error{};
        for (const auto& interval : intervals) {
            for (std::size_t c = 0; c < N; ++c) {
                total[c] += interval.integral[c];
                error[c] += interval.error[c];
            }
        }
        std::array<double, N> bound{};
        bool done = true;
        for (std::size_t c = 0; c < N; ++c) {
            bound[c] = relative * total[c];
            done = done && error[c] <= bound[c];
        }
        if (done) return total;

        // The interval with the largest error against its component's bound, among those
        // that can still be halved in double precision.
        std::size_t worst = intervals.size();
        double worstWeight = 0;
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            const auto& interval = intervals[i];
            const double middle = (interval.a + interval.b) / 2;
            if (!(middle > interval.a && middle < interval.b)) continue;
            for (std::size_t c = 0; c < N; ++c) {
                if (error[c] <= bound[c]) continue;
                const double weight = interval.error[c] / bound[c];
                if (weight > worstWeight) {
                    worstWeight = weight;
                    worst = i;
                }
            }
        }
        if (worst == intervals.size() || intervals.size() >= MaxQuadratureIntervals) {
            RaiseFault(FaultKind::InvalidOperation);
        }
        const double a = intervals[worst].a, b = intervals[worst].b, middle = (a + b) / 2;
        intervals[worst] = detail::KronrodInterval<N>(f, a, middle);
        intervals.push_back(detail::KronrodInterval<N>(f, middle, b));
    }
}

}  // namespace velmora::analysis
