#include "analysis/BucketSpread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace velmora::analysis {
namespace {

// The spread as its definition reads: sort, then sum the values scaled by 2^−exponent in
// ascending order, then the squares of their distances from the mean in the same order.
Spread Ascending(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const double largest = std::max(std::fabs(values.front()), std::fabs(values.back()));
    const int exponent = largest > 0 && std::isfinite(largest) ? std::ilogb(largest) : 0;
    double sum = 0;
    for (const double v : values) sum += std::ldexp(v, -exponent);
    const double n = static_cast<double>(values.size());
    const double mean = sum / n;
    double squares = 0;
    for (const double v : values) {
        const double d = std::ldexp(v, -exponent) - mean;
        squares += d * d;
    }
    return {std::ldexp(mean, exponent),
            std::ldexp(std::sqrt(squares / (n - 1)), exponent),
            values.front(),
            Percentile(values, 0.135),
            Percentile(values, 2.5),
            Percentile(values, 50),
            Percentile(values, 97.5),
            Percentile(values, 99.865),
            values.back()};
}

void ExpectSameBits(const Spread& expected, const Spread& actual) {
    const char* names[] = {"mean", "std", "min", "p0.135", "p2.5", "p50", "p97.5", "p99.865", "max"};
    const double Spread::*fields[] = {&Spread::mean,  &Spread::std,   &Spread::min,     &Spread::p0_135, &Spread::p2_5,
                                      &Spread::p50,   &Spread::p97_5, &Spread::p99_865, &Spread::max};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(expected.*fields[i]), std::bit_cast<std::uint64_t>(actual.*fields[i]))
            << names[i] << ": " << expected.*fields[i] << " against " << actual.*fields[i];
    }
}

struct SpreadCase {
    const char* name;
    std::size_t n;
    std::function<double(std::mt19937_64&)> draw;
    bool byBuckets;  // whether SpreadByBuckets vouches for it (else Summarise sorts)
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class SpreadOfValues : public testing::TestWithParam<SpreadCase> {};

// Bit for bit what sorting and summing in ascending order gives, over several seeds: the
// running sums cross binades inside buckets and meet terms halfway between two units.
TEST_P(SpreadOfValues, IsTheAscendingSpread) {
    const SpreadCase& c = GetParam();
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        std::vector<double> values(c.n);
        for (double& v : values) v = c.draw(random);
        const Spread expected = Ascending(values);
        const std::optional<Spread> byBuckets = SpreadByBuckets(values);
        ASSERT_EQ(byBuckets.has_value(), c.byBuckets);
        if (byBuckets) ExpectSameBits(expected, *byBuckets);
        ExpectSameBits(expected, Summarise(values));
    }
}

double Normal(std::mt19937_64& r, double mean, double sigma) { return std::normal_distribution<double>(mean, sigma)(r); }
double Uniform(std::mt19937_64& r, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(r);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpreadOfValues,
    testing::Values(
        SpreadCase{"NormalAroundAThousand", 100'000, [](auto& r) { return Normal(r, 1000, 20); }, true},
        SpreadCase{"UniformAcrossAPowerOfTwo", 60'000, [](auto& r) { return Uniform(r, 0.9, 1.1); }, true},
        SpreadCase{"JustEnoughValues", BucketSpreadMin, [](auto& r) { return Normal(r, 0.707, 0.01); }, true},
        SpreadCase{"JustTooFew", BucketSpreadMin - 1, [](auto& r) { return Normal(r, 0.707, 0.01); }, false},
        // Few significant bits: terms halfway between two units everywhere.
        SpreadCase{"HalfIntegers", 50'000, [](auto& r) { return static_cast<double>(r() % 4000 + 1) / 2; }, true},
        SpreadCase{"EighthsOfAPowerOfTwo", 40'000,
                   [](auto& r) { return 0x1p-20 * static_cast<double>(r() % 64 + 8) / 8; }, true},
        SpreadCase{"TenDecades", 50'000, [](auto& r) { return std::pow(10.0, Uniform(r, -5, 5)); }, true},
        SpreadCase{"NarrowAgainstTheMean", 30'000, [](auto& r) { return 1 + 1e-13 * Normal(r, 0, 1); }, true},
        // Most values equal and a few far away: one bucket holds nearly all.
        SpreadCase{"HeavyTies", 30'000,
                   [](auto& r) { return r() % 100 == 0 ? 1e6 * static_cast<double>(r() % 7 + 1) : 2.5; }, true},
        SpreadCase{"TinyValues", 20'000, [](auto& r) { return 1e-300 * Uniform(r, 1, 3); }, true},
        SpreadCase{"HugeValues", 20'000, [](auto& r) { return 1e300 * Uniform(r, 1, 3); }, true},
        SpreadCase{"AllEqual", 10'000, [](auto&) { return 0.707; }, false},
        SpreadCase{"WithAZero", 10'000, [](auto& r) { return r() % 1000 == 0 ? 0.0 : Uniform(r, 1, 2); }, false},
        SpreadCase{"NegativeAndPositive", 20'000, [](auto& r) { return Uniform(r, -5, 3); }, false},
        SpreadCase{"Subnormal", 10'000, [](auto& r) { return 1e-310 * Uniform(r, 1, 3); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Half a million values as a Monte Carlo run gives them: the buckets sorted are few.
TEST(SpreadByBuckets, LongRunIsTheAscendingSpread) {
    std::mt19937_64 random(3);
    std::vector<double> values(500'000);
    for (double& v : values) v = 997 * (1 + 0.05 / 3 * Normal(random, 0, 1)) * (1 + 0.01 * Uniform(random, -1, 1));
    const std::optional<Spread> s = SpreadByBuckets(values);
    ASSERT_TRUE(s.has_value());
    ExpectSameBits(Ascending(values), *s);
}

TEST(SpreadByBuckets, NotFiniteValuesAreLeftToTheSort) {
    std::vector<double> values(10'000, 1.5);
    values[17] = 2;
    for (const double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        values[4242] = bad;
        EXPECT_FALSE(SpreadByBuckets(values).has_value());
    }
}

}  // namespace
}  // namespace velmora::analysis
