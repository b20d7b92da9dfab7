#include "notation/ESeries.h"

#include <array>
#include <charconv>

namespace velmora {

namespace {

// ln 10 to 15 significant digits, as the generator has always used it.
constexpr double Ln10 = 2.30258509299405;

// Series with more members than this have three significant digits, the others two.
constexpr std::int32_t TwoDigitLimit = 24;

// A member is its significant digits over 10^Places(n): 47 over 10 for 4.7, 459 over 100 for 4.59.
int Places(std::int32_t n) { return n > TwoDigitLimit ? 2 : 1; }
double PlaceDivisor(std::int32_t n) { return Places(n) == 1 ? 10 : 100; }

// Decade factors for the decade exponents -3 to 6; others come from exp().
constexpr std::array<double, 10> DecadeFactors = {0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr std::int64_t FirstTabledDecade = -3;

Real DecadeFactor(std::int64_t f) {
    if (f >= FirstTabledDecade && f < FirstTabledDecade + std::int64_t{DecadeFactors.size()}) {
        return DecadeFactors[f - FirstTabledDecade];
    }
    return exp(Real(static_cast<double>(f)) * Ln10);
}

// The significant digits of member k of the E-n series.
std::int64_t MemberDigits(std::int64_t k, std::int32_t n) {
    const Real c = Real(static_cast<double>(k)) / static_cast<double>(n);
    Real v = exp(c * Ln10);
    if (n > TwoDigitLimit) {
        const std::int64_t j = RoundToInteger(v * 100);
        return j == 919 ? 920 : j;  // IEC 60063: E192 has 9.20 where the formula gives 9.19
    }
    // Corrections that bring the generated two-digit members to the standard ones.
    if (0.395 < c && c < 0.687) v = v + 0.1;
    if (0.896 < c && c < 0.937) v = v - 0.1;
    return RoundToInteger(v * 10);
}

}  // namespace

Real ESeriesValue(std::int64_t k, std::int32_t n) {
    return Real(static_cast<double>(MemberDigits(k, n))) / PlaceDivisor(n);
}

double StandardValue(std::int64_t k, std::int32_t n, std::int64_t decade) {
    // The digits and the exponent as text ("47e-7"), read back correctly rounded.
    std::array<char, 48> text{};
    char* const last = text.data() + text.size();
    char* end = std::to_chars(text.data(), last, MemberDigits(k, n)).ptr;
    *end++ = 'e';
    end = std::to_chars(end, last, decade - Places(n)).ptr;
    double value = 0;
    std::from_chars(text.data(), end, value);
    return value;
}

Real RoundToESeries(Real value, std::int32_t n) {
    if (value == 0 || n == 0) return value;
    const Real s = value < 0 ? -1 : 1;
    const Real a = Abs(value);

    // Decade exponent: the floor of log10(a), except one lower where log10(a) is exactly a
    // negative integer (the mantissa then comes out as 10).
    Real d = log10(a);
    if (d < 0) d = d - 1;
    const std::int64_t f = TruncToInteger(d);
    const Real D = DecadeFactor(f);
    const Real g = a / D;

    const std::int64_t l = RoundToInteger(Real(static_cast<double>(n)) * log10(g));
    const Real m = ESeriesValue(l, n);
    // The neighbour of the candidate on the side of g; q < 0 when g lies beyond their
    // geometric mean.
    Real o;
    Real r;
    if (g > m) {
        o = ESeriesValue(l + 1, n);
        r = 1;
    } else {
        o = ESeriesValue(l - 1, n);
        r = -1;
    }
    const Real q = ((m / g) * o / g - 1) * r;
    if (q < 0) return (o * s) * D;
    return (m * s) * D;
}

}  // namespace velmora
