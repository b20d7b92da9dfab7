#include "analysis/TwisterEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace velmora::analysis {
namespace {

// std::mt19937_64's numbers, over many refills, for seeds at the edges and in between.
TEST(TwisterEngine, GivesTheNumbersOfTheStandardEngine) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, std::uint64_t{0x8000'0000},
                                     std::numeric_limits<std::uint64_t>::max()}) {
        std::mt19937_64 standard(seed);
        TwisterEngine ours(seed);
        for (int i = 0; i < 100'000; ++i) ASSERT_EQ(ours(), standard()) << "number " << i << " of seed " << seed;
    }
}

// The standard's own check: the 10000th number from the default seed.
TEST(TwisterEngine, TenThousandthNumberOfTheDefaultSeed) {
    TwisterEngine engine(5489);
    for (int i = 1; i < 10000; ++i) engine();
    EXPECT_EQ(engine(), 9981545732273789042ULL);
}

}  // namespace
}  // namespace velmora::analysis
