#include "analysis/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmora::analysis {
namespace {

struct PercentileCase {
    const char* name;
    std::vector<double> sorted;
    double p;
    double expected;
};

class Percentiles : public testing::TestWithParam<PercentileCase> {};

TEST_P(Percentiles, InterpolateBetweenOrderStatistics) {
    EXPECT_DOUBLE_EQ(Percentile(GetParam().sorted, GetParam().p), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Percentiles,
    testing::Values(PercentileCase{"MedianOfOddCount", {1, 2, 3, 4, 5}, 50, 3},
                    PercentileCase{"MedianOfEvenCountIsMidway", {1, 2, 3, 10}, 50, 2.5},
                    PercentileCase{"QuarterFallsBetweenRanks", {0, 10, 20, 30, 40, 50}, 25, 12.5},
                    PercentileCase{"ZeroIsTheMinimum", {3, 4, 9}, 0, 3},
                    PercentileCase{"HundredIsTheMaximum", {3, 4, 9}, 100, 9},
                    PercentileCase{"LowTailOfThousand", {0, 1000}, 0.135, 1.35},
                    PercentileCase{"SingleValue", {7}, 97.5, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Summarise, SortsAndGivesEveryField) {
    std::vector<double> values = {5, 1, 4, 2, 3};
    const Spread s = Summarise(values);
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_DOUBLE_EQ(s.mean, 3);
    EXPECT_DOUBLE_EQ(s.std, std::sqrt(2.5));  // sample deviation, n − 1
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.max, 5);
    EXPECT_DOUBLE_EQ(s.p50, 3);
    EXPECT_DOUBLE_EQ(s.p2_5, 1.1);
    EXPECT_DOUBLE_EQ(s.p99_865, 4.9946);
}

TEST(Summarise, EmptyGivesNaNAndOneValueNoDeviation) {
    std::vector<double> none;
    EXPECT_TRUE(std::isnan(Summarise(none).mean));
    std::vector<double> one = {2};
    EXPECT_EQ(Summarise(one).std, 0);
}

}  // namespace
}  // namespace velmora::analysis
