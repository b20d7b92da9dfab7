#include "analysis/RandomStream.h"

#include <cmath>

namespace velmora::analysis {

double RandomStream::Normal() {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    double u = 0;
    double v = 0;
    double s = 0;
    do {
        u = Uniform() * 2 - 1;
        v = Uniform() * 2 - 1;
        s = u * u + v * v;
    } while (s >= 1 || s == 0);
    const double factor = std::sqrt(-2 * DeterministicLog(s) / s);
    spare_ = v * factor;
    hasSpare_ = true;
    return u * factor;
}

double DeterministicLog(double x) {
    constexpr double Ln2 = 0.6931471805599453;
    constexpr double Sqrt2 = 1.4142135623730951;
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // exact: x = m · 2^exponent, m in [0.5, 1)
    if (m < Sqrt2 / 2) {
        m = m * 2;
        exponent = exponent - 1;
    }
    // ln m = 2 atanh(t), t = (m − 1)/(m + 1), |t| ≤ 0.1716: t^2k+1/(2k+1) falls below
    // 2^−53 · |t| by k = 11.
    const double t = (m - 1) / (m + 1);
    const double t2 = t * t;
    double sum = 0;
    for (int k = 11; k >= 1; --k) sum = (sum + 1.0 / (2 * k + 1)) * t2;
    return exponent * Ln2 + 2 * t * (1 + sum);
}

}  // namespace velmora::analysis
