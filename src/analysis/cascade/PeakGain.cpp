#include "analysis/cascade/PeakGain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/cascade/StageResponse.h"

namespace velmora::cascade {

namespace {

constexpr double SamplesPerDecade = 40;
constexpr int GoldenSteps = 80;  // shrinks the bracket by 0.618^80, below a double's resolution

// The gain at the pass band's far end: num/den at s = 0, or the ratio of the leading
// coefficients at s → ∞ (−∞ when the denominator's degree is higher, as with a real op-amp).
double LimitGainDb(const std::vector<analysis::TransferFunction>& stages, std::size_t count, FilterForm form) {
    double db = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const analysis::Polynomial& num = stages[i].num;
        const analysis::Polynomial& den = stages[i].den;
        if (form == FilterForm::LowPass) {
            db += 20 * std::log10(std::fabs(num.c[0] / den.c[0]));
        } else {
            const int degree = den.Degree();
            if (num.Degree() < degree) return -std::numeric_limits<double>::infinity();
            db += 20 * std::log10(std::fabs(num.c[static_cast<std::size_t>(degree)] / den.c[static_cast<std::size_t>(degree)]));
        }
    }
    return db;
}

// The largest value of `gain` between a and b, where one maximum lies, starting from the
// value `known` found there: golden-section search.
template <class Gain>
double RefineMaximum(const Gain& gain, double a, double b, double known) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    double g1 = gain(x1), g2 = gain(x2);
    for (int i = 0; i < GoldenSteps; ++i) {
        if (g1 < g2) {
            a = x1;
            x1 = x2;
            g1 = g2;
            x2 = a + ratio * (b - a);
            g2 = gain(x2);
        } else {
            b = x2;
            x2 = x1;
            g2 = g1;
            x1 = b - ratio * (b - a);
            g1 = gain(x1);
        }
    }
    return std::max({known, g1, g2});
}

}  // namespace

double PeakGainDb(const std::vector<analysis::TransferFunction>& stages, std::size_t count, FilterForm form, double fLo,
                  double fHi, double largestQ) {
    const auto gain = [&](double logF) { return ChainGainDb(stages, count, std::exp(logF)); };
    const double lo = std::log(fLo), hi = std::log(fHi);
    const double step = std::min(std::log(10.0) / SamplesPerDecade, std::log1p(1 / (8 * std::max(largestQ, 1.0))));
    const int samples = static_cast<int>(std::ceil((hi - lo) / step)) + 1;
    std::vector<double> sampled(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) sampled[static_cast<std::size_t>(i)] = gain(lo + step * i);

    double peak = LimitGainDb(stages, count, form);
    for (int i = 0; i < samples; ++i) {
        const auto at = [&](int j) { return sampled[static_cast<std::size_t>(j)]; };
        if ((i > 0 && at(i - 1) >= at(i)) || (i + 1 < samples && at(i + 1) > at(i))) continue;
        peak = std::max(peak, RefineMaximum(gain, lo + step * std::max(i - 1, 0), lo + step * std::min(i + 1, samples - 1),
                                            at(i)));
    }
    return peak;
}

}  // namespace velmora::cascade
