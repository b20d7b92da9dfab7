/*
 * Tests the statistics helpers that the Monte Carlo run builds on: Percentile, which interpolates
 * linearly in an already sorted vector; Summarise, which gives mean, sample deviation, extremes
 * and fixed percentiles of an unsorted vector; and MakeHistogram, which bins a sorted vector
 * between its minimum and maximum. The table-driven cases fix edge behaviour: empty input, a
 * single value, equal values, and values lying exactly on a bin edge. The last test checks that
 * RunMonteCarlo's fo and Q histograms count every sample that did not fault and span exactly the
 * range of that quantity's spread.
 */
#include "analysis/Statistics.h"
#include "analysis/Tolerance.h"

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

// Percentile sits at rank p/100·(n−1). For {0…50} at p = 25 the rank is 1.25, giving 10 + 0.25·10
// = 12.5. For {0, 1000} at p = 0.135 the rank is 0.00135, giving 1.35.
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

TEST(Summarise, GivesEveryFieldAndLeavesTheValues) {
    std::vector<double> values = {5, 1, 4, 2, 3};
    const Spread s = Summarise(values);
    // Summarise must leave its input in the original order even though percentiles need sorted
    // data.
    EXPECT_EQ(values, (std::vector<double>{5, 1, 4, 2, 3}));
    EXPECT_DOUBLE_EQ(s.mean, 3);
    EXPECT_DOUBLE_EQ(s.std, std::sqrt(2.5));  // sample deviation, n − 1
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.max, 5);
    EXPECT_DOUBLE_EQ(s.p50, 3);
    // Ranks 0.025·4 = 0.1 and 0.99865·4 = 3.9946 give 1.1 and 4.9946.
    EXPECT_DOUBLE_EQ(s.p2_5, 1.1);
    EXPECT_DOUBLE_EQ(s.p99_865, 4.9946);
}

TEST(Summarise, EmptyGivesNaNAndOneValueNoDeviation) {
    std::vector<double> none;
    EXPECT_TRUE(std::isnan(Summarise(none).mean));
    std::vector<double> one = {2};
    // With one value, the n − 1 divisor would be zero, yet the deviation is 0 and not NaN.
    EXPECT_EQ(Summarise(one).std, 0);
}

struct HistogramCase {
    const char* name;
    std::vector<double> sorted;
    int bins;
    std::vector<std::size_t> counts;
};

// This makes gtest print the case name in failure messages instead of the raw struct bytes.
void PrintTo(const HistogramCase& c, std::ostream* os) { *os << c.name; }

class Histograms : public testing::TestWithParam<HistogramCase> {};

// Every value is counted once, in the bin its distance from lo gives, the maximum in the last.
TEST_P(Histograms, CountEveryValueInItsBin) {
    const HistogramCase& c = GetParam();
    const Histogram h = MakeHistogram(c.sorted, c.bins);
    EXPECT_EQ(h.counts, c.counts);
    if (!c.sorted.empty()) {
        EXPECT_EQ(h.lo, c.sorted.front());
        EXPECT_EQ(h.hi, c.sorted.back());
    }
}

// In EdgesGoUp the bin width is 1, so 4 falls at index 4 and is kept in the last bin. In AllEqual
// the range is zero, so a single bin holds all three values.
INSTANTIATE_TEST_SUITE_P(
    Cases, Histograms,
    testing::Values(HistogramCase{"Empty", {}, 4, {}},
                    HistogramCase{"AllEqual", {2, 2, 2}, 4, {3}},
                    HistogramCase{"EdgesGoUp", {0, 1, 2, 3, 4}, 4, {1, 1, 1, 2}},
                    HistogramCase{"OneBin", {1, 5, 9}, 1, {3}},
                    HistogramCase{"Skewed", {0, 0.1, 0.2, 0.3, 10}, 2, {4, 1}},
                    HistogramCase{"JustBelowAnEdge", {0, 0.4999999, 0.5, 1}, 2, {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonteCarlo, HistogramsHoldEverySampleOverTheSpread) {
    const FilterParts parts{10e3, 10e3, 5e3, 10e-9, 10e-9, 0};
    const MonteCarloResult m = RunMonteCarlo(FilterForm::LowPass, parts, {}, 3000, 1);
    for (const auto& [h, spread] : {std::pair{&m.foHistogram, &m.fo}, std::pair{&m.QHistogram, &m.Q}}) {
        ASSERT_EQ(h->counts.size(), std::size_t(HistogramBins));
        std::size_t total = 0;
        for (const std::size_t n : h->counts) total += n;
        // Samples that faulted are left out of the histograms.
        EXPECT_EQ(total, m.samples - m.faulted);
        EXPECT_EQ(h->lo, spread->min);
        EXPECT_EQ(h->hi, spread->max);
    }
}

}  // namespace
}  // namespace velmora::analysis
