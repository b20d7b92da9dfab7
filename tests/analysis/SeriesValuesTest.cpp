// The standard values the search generates, over the whole of its allowed ranges (resistors
// 1m … 1T, capacitors 1e-18 … 1): every member of its grids and of its lists within the
// ranges is the double strtod reads from the member's decimal text, so that 1 µF is 1e-6 and
// shows as "1.000u".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "ESeriesDecimals.h"
#include "analysis/SeriesGrid.h"
#include "analysis/StandardValueSearch.h"
#include "notation/FormatEng.h"
#include "notation/Utf16.h"

namespace velmora::analysis {
namespace {

using testing_support::DecimalMembers;
using testing_support::DecimalValue;

constexpr std::int32_t Series[] = {3, 6, 12, 24, 48, 96, 192};

std::string SeriesName(const testing::TestParamInfo<std::int32_t>& info) { return "E" + std::to_string(info.param); }

// The decimal members of E-n within [lo, hi] (relative slack 1e-9, as the search takes its
// bounds), ascending.
std::vector<double> DecimalsWithin(std::int32_t n, double lo, double hi) {
    const std::vector<std::string> members = DecimalMembers(n);
    std::vector<double> values;
    for (auto d = static_cast<std::int64_t>(std::floor(std::log10(lo))) - 1; d <= std::log10(hi) + 1; ++d) {
        for (const std::string& member : members) {
            const double v = DecimalValue(member, d);
            if (v >= lo * (1 - 1e-9) && v <= hi * (1 + 1e-9)) values.push_back(v);
        }
    }
    return values;
}

std::string Listed(const std::vector<double>& values) {
    std::ostringstream text;
    text << std::setprecision(17);
    for (const double v : values) text << v << ' ';
    return text.str();
}

class SeriesValues : public testing::TestWithParam<std::int32_t> {};

// The decades of the search's scaled frames: resistors down to 1m scaled by the 18 decades
// below 1 F and the capacitor window's 8, up to 1T scaled by as many; wider here.
TEST_P(SeriesValues, OfTheGridAreTheDecimalsAndAreFoundThere) {
    const std::int32_t n = GetParam();
    const std::vector<std::string> members = DecimalMembers(n);
    constexpr std::int64_t LowestDecade = -40, HighestDecade = 40;
    const SeriesGrid grid(n, LowestDecade * n, (HighestDecade + 1) * n - 1);
    int failures = 0;
    for (std::int64_t g = grid.First(); g <= grid.Last() && failures < 5; ++g) {
        const std::int64_t d = FloorDiv(g, n);
        const std::string& member = members[static_cast<std::size_t>(g - d * n)];
        const double expected = DecimalValue(member, d);
        if (grid.Value(g) != expected || grid.FirstAtLeast(expected) != g || grid.LastAtMost(expected) != g) {
            ADD_FAILURE() << member << "e" << d << ": " << std::setprecision(17) << grid.Value(g);
            ++failures;
        }
    }
}

// Resistors and capacitors of every range the search allows, in pieces of at most 8 decades.
TEST_P(SeriesValues, OfTheSearchesListsAreTheDecimalsWithinTheRanges) {
    const std::int32_t n = GetParam();
    const std::pair<double, double> resistors[] = {{1e-3, 1e5}, {1e4, 1e12}, {10, 1e8}};
    const std::pair<double, double> capacitors[] = {{1e-18, 1e-10}, {1e-10, 1e-2}, {1e-8, 1}};
    for (std::size_t i = 0; i < std::size(resistors); ++i) {
        const auto [rMin, rMax] = resistors[i];
        const auto [cMin, cMax] = capacitors[i];
        const StandardValueSearch search({n, n, rMin, rMax, cMin, cMax});
        EXPECT_EQ(Listed(search.Resistors()), Listed(DecimalsWithin(n, rMin, rMax))) << rMin << " … " << rMax;
        EXPECT_EQ(Listed(search.Capacitors()), Listed(DecimalsWithin(n, cMin, cMax))) << cMin << " … " << cMax;
    }
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesValues, testing::ValuesIn(Series), SeriesName);

// Only 1 µF to choose from: the listed sets hold 1e-6 itself, which shows as "1.000u".
TEST(StandardValueSearch, ListsOneMicrofaradAsOneMicrofarad) {
    const StandardValueSearch search({24, 12, 100, 10e6, 1e-6, 1e-6});
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        const SearchResult result = search.Find({form, 1000, 0.3, 1, 10e3}, 3);
        ASSERT_FALSE(result.hits.empty());
        for (const SearchHit& hit : result.hits) {
            EXPECT_EQ(hit.parts.C1, 1e-6);
            EXPECT_EQ(hit.parts.C2, 1e-6);
            EXPECT_EQ(ToUtf8(FormatEng(hit.parts.C1, 8, 3)), "  1.000u");
        }
    }
}

}  // namespace
}  // namespace velmora::analysis
