#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "analysis/Statistics.h"

namespace velmora::analysis {
namespace {

struct SortCase {
    const char* name;
    std::size_t n;
    std::function<double(std::mt19937_64&)> draw;
};

class SortValuesMatchesStdSort : public testing::TestWithParam<SortCase> {};

// The same sequence as std::sort, bit for bit: the sums over it depend on the order.
TEST_P(SortValuesMatchesStdSort, ValueForValue) {
    std::mt19937_64 random(7);
    std::vector<double> values(GetParam().n);
    for (double& v : values) v = GetParam().draw(random);
    std::vector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    SortValues(values);
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected[i])) << "at " << i;
    }
}

double Normal(std::mt19937_64& r) { return std::normal_distribution<double>(1000, 20)(r); }

INSTANTIATE_TEST_SUITE_P(
    Table, SortValuesMatchesStdSort,
    testing::Values(
        SortCase{"FewValues", 100, Normal}, SortCase{"NormalAroundAThousand", 100'000, Normal},
        SortCase{"UniformAcrossAPowerOfTwo", 50'000,
                 [](std::mt19937_64& r) { return std::uniform_real_distribution<double>(0.9, 1.1)(r); }},
        SortCase{"NegativeAndPositive", 20'000,
                 [](std::mt19937_64& r) { return std::uniform_real_distribution<double>(-5, 3)(r); }},
        // Most values equal and a few far away: the buckets are all but empty save one.
        SortCase{"HeavyTies", 30'000,
                 [](std::mt19937_64& r) { return r() % 100 == 0 ? 1e6 * static_cast<double>(r() % 7) : 2.5; }},
        SortCase{"ManyDecades", 40'000,
                 [](std::mt19937_64& r) { return std::pow(10.0, std::uniform_real_distribution<double>(-300, 300)(r)); }},
        SortCase{"AllEqual", 5'000, [](std::mt19937_64&) { return 0.707; }},
        SortCase{"WidestRange", 5'000,
                 [](std::mt19937_64& r) {
                     return r() % 2 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
                 }},
        SortCase{"WithInfinities", 5'000,
                 [](std::mt19937_64& r) {
                     return r() % 50 == 0 ? std::numeric_limits<double>::infinity() : Normal(r);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::analysis
