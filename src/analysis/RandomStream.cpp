#include "analysis/RandomStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace velmora::analysis {

namespace {

// Pairs drawn per batch of Normals.
constexpr std::size_t PairsPerBatch = 64;

// ln(m · 2^exponent) for m in [0.5, 1) and an integer exponent, by DeterministicLog's rule;
// inlined, so that a loop of logarithms can run in vector instructions.
[[gnu::always_inline]] inline double LogOfMantissa(double m, double exponent) {
    constexpr double Ln2 = 0.6931471805599453;
    constexpr double Sqrt2 = 1.4142135623730951;
    // Below √2/2 the mantissa is doubled and the exponent lowered: by a factor of 1 or 2 and
    // a difference of 0 or 1, exactly and without a branch.
    // (m < √2/2 compared on the bits, which order the doubles of [0.5, 1) as their values,
    // and the 0 or 1 made a double as 2^52 + bit − 2^52.)
    const std::uint64_t below =
        (std::bit_cast<std::uint64_t>(m) - std::bit_cast<std::uint64_t>(Sqrt2 / 2)) >> 63;
    const double low = std::bit_cast<double>(below | 0x4330'0000'0000'0000ULL) - 0x1p52;
    m = m * (1 + low);
    exponent = exponent - low;
    // ln m = 2 atanh(t), t = (m − 1)/(m + 1), |t| ≤ 0.1716: t^2k+1/(2k+1) falls below
    // 2^−53 · |t| by k = 11. The terms from k = 11 down to 1, written out (no inner loop).
    const double t = (m - 1) / (m + 1);
    const double t2 = t * t;
    double sum = 0;
    [&]<int... K>(std::integer_sequence<int, K...>) {
        ((sum = (sum + 1.0 / (2 * (11 - K) + 1)) * t2), ...);
    }(std::make_integer_sequence<int, 11>{});
    return exponent * Ln2 + 2 * t * (1 + sum);
}

// DeterministicLog of a normal x > 0 without a call or a branch, so that a loop of them runs
// side by side: the exponent and the mantissa are read from the bits as frexp gives them.
double LogOfNormal(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const double m = std::bit_cast<double>((bits & 0x000f'ffff'ffff'ffffULL) | 0x3fe0'0000'0000'0000ULL);
    // The biased exponent e (below 2^11) as a double without an integer conversion: 2^52 + e.
    const double biased = std::bit_cast<double>((bits >> 52) | 0x4330'0000'0000'0000ULL) - 0x1p52;
    return LogOfMantissa(m, biased - 1022);
}

}  // namespace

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

void RandomStream::Normals(std::span<double> out) {
    std::size_t i = 0;
    if (hasSpare_ && !out.empty()) {
        out[i++] = spare_;
        hasSpare_ = false;
    }
    std::array<double, PairsPerBatch> us, vs, factors;
    while (i < out.size()) {
        const std::size_t pairs = std::min(PairsPerBatch, (out.size() - i + 1) / 2);
        // The pairs in the order Normal() draws them, each written and kept only when
        // accepted (no branch to mispredict); each s in (0, 1) is at least 2^−104, a normal
        // number.
        for (std::size_t p = 0; p < pairs;) {
            const double u = Uniform() * 2 - 1;
            const double v = Uniform() * 2 - 1;
            const double s = u * u + v * v;
            us[p] = u;
            vs[p] = v;
            factors[p] = s;
            p += static_cast<std::size_t>((s < 1) & (s != 0));
        }
        for (std::size_t p = 0; p < pairs; ++p) factors[p] = -2 * LogOfNormal(factors[p]) / factors[p];
        for (std::size_t p = 0; p < pairs; ++p) factors[p] = std::sqrt(factors[p]);
        for (std::size_t p = 0; p < pairs; ++p) {
            out[i++] = us[p] * factors[p];
            if (i == out.size()) {
                spare_ = vs[p] * factors[p];
                hasSpare_ = true;
                break;
            }
            out[i++] = vs[p] * factors[p];
        }
    }
}

double DeterministicLog(double x) {
    int exponent = 0;
    const double m = std::frexp(x, &exponent);  // exact: x = m · 2^exponent, m in [0.5, 1)
    return LogOfMantissa(m, exponent);
}

}  // namespace velmora::analysis
