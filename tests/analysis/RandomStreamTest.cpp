#include "analysis/RandomStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace velmora::analysis {
namespace {

// The sequence is part of the program's promise: a seed gives these values everywhere.
TEST(RandomStream, SeedOneGivesTheDocumentedValues) {
    RandomStream random(1);
    EXPECT_EQ(random.Uniform(), 0x1.122deafddb434p-3);
    EXPECT_EQ(random.Uniform(), 0x1.175c928118c7cp-3);
    RandomStream normal(1);
    EXPECT_EQ(normal.Normal(), -0x1.42c3b2b72217p-5);
    EXPECT_EQ(normal.Normal(), -0x1.8c1da014dda08p-2);
}

TEST(RandomStream, UniformStaysInTheHalfOpenUnitInterval) {
    RandomStream random(7);
    double low = 1;
    double high = 0;
    for (int i = 0; i < 100000; ++i) {
        const double u = random.Uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        low = std::min(low, u);
        high = std::max(high, u);
    }
    EXPECT_LT(low, 1e-4);
    EXPECT_GT(high, 1 - 1e-4);
}

// A batch of normal values is the sequence Normal() gives, whatever the batch sizes (odd ones
// leave the second value of a pair for the next call) and however they mix with Normal().
TEST(RandomStream, NormalsAreTheValuesNormalGives) {
    for (const std::uint64_t seed : {1u, 2u, 99u}) {
        RandomStream one(seed);
        RandomStream batch(seed);
        std::size_t k = 0;
        for (const std::size_t size : {1u, 2u, 7u, 128u, 129u, 0u, 1000u, 3u}) {
            std::vector<double> values(size);
            batch.Normals(values);
            for (const double v : values) ASSERT_EQ(v, one.Normal()) << "value " << k++ << " of seed " << seed;
            ASSERT_EQ(batch.Normal(), one.Normal());
        }
    }
}

// Deterministic for a fixed seed, so these bounds are not a matter of luck: they fail only
// when the mapping is wrong (a wrong scale, a lost sign, a skewed or truncated shape).
TEST(RandomStream, NormalHasZeroMeanUnitVarianceAndBothTails) {
    RandomStream random(12345);
    const int n = 200000;
    double sum = 0;
    double squares = 0;
    int beyondTwo = 0;
    for (int i = 0; i < n; ++i) {
        const double z = random.Normal();
        sum += z;
        squares += z * z;
        if (std::fabs(z) > 2) ++beyondTwo;
    }
    EXPECT_NEAR(sum / n, 0.0, 0.01);
    EXPECT_NEAR(squares / n, 1.0, 0.01);
    EXPECT_NEAR(static_cast<double>(beyondTwo) / n, 0.0455, 0.002);  // two-sided 2σ tail
}

TEST(RandomStream, SameSeedSameSequenceOtherSeedOtherSequence) {
    RandomStream a(99);
    RandomStream b(99);
    RandomStream c(100);
    int differ = 0;
    for (int i = 0; i < 1000; ++i) {
        const double x = a.Normal();
        EXPECT_EQ(x, b.Normal());
        if (x != c.Normal()) ++differ;
    }
    EXPECT_EQ(differ, 1000);
}

TEST(DeterministicLog, AgreesWithTheMathsLibraryWithinTwoUlp) {
    for (double x : {1e-300, 1e-17, 0.001, 0.3, 0.7071, 0.70711, 0.99999999, 1.0, 1.0000001, 1.5, 2.0, 10.0, 1e10, 1e300,
                     std::numeric_limits<double>::denorm_min()}) {
        const double expected = std::log(x);
        const double tolerance = 2 * std::fabs(std::nextafter(expected, 0.0) - expected) + 1e-300;
        EXPECT_NEAR(DeterministicLog(x), expected, tolerance) << x;
    }
    EXPECT_EQ(DeterministicLog(1.0), 0.0);
}

// The rule as it reads (frexp, a branch at √2/2, the series in a loop from k = 11 down), bit
// for bit, over values across the range and on both sides of the branch point.
TEST(DeterministicLog, IsTheWrittenRuleBitForBit) {
    const auto rule = [](double x) {
        int exponent = 0;
        double m = std::frexp(x, &exponent);
        if (m < 1.4142135623730951 / 2) {
            m = m * 2;
            exponent = exponent - 1;
        }
        const double t = (m - 1) / (m + 1);
        const double t2 = t * t;
        double sum = 0;
        for (int k = 11; k >= 1; --k) sum = (sum + 1.0 / (2 * k + 1)) * t2;
        return exponent * 0.6931471805599453 + 2 * t * (1 + sum);
    };
    RandomStream random(3);
    std::vector<double> xs = {1.4142135623730951 / 2, std::nextafter(1.4142135623730951 / 2, 0.0),
                              std::nextafter(1.4142135623730951 / 2, 1.0), 0.5, std::nextafter(1.0, 0.0), 0x1p-104};
    for (int i = 0; i < 100'000; ++i) xs.push_back(std::ldexp(0.5 + random.Uniform() / 2, static_cast<int>(i % 200) - 100));
    for (const double x : xs) ASSERT_EQ(DeterministicLog(x), rule(x)) << x;
}

}  // namespace
}  // namespace velmora::analysis
