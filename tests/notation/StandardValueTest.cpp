// Standard values: member k of E-n times 10^decade as the double nearest its decimal value.
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <string>
#include <vector>

#include "ESeriesDecimals.h"
#include "notation/ESeries.h"
#include "notation/FormatEng.h"
#include "notation/Utf16.h"

namespace velmora {
namespace {

using testing_support::DecimalMembers;
using testing_support::DecimalValue;

constexpr std::int32_t Series[] = {3, 6, 12, 24, 48, 96, 192};

// Wider than any list of standard values the program builds: the search's ranges
// (1e-18 F … 1 TΩ) and the decades its impedance-scaled frames add on either side.
constexpr std::int64_t LowestDecade = -40;
constexpr std::int64_t HighestDecade = 40;

std::string SeriesName(const testing::TestParamInfo<std::int32_t>& info) { return "E" + std::to_string(info.param); }

class StandardValueOfSeries : public testing::TestWithParam<std::int32_t> {};

TEST_P(StandardValueOfSeries, IsTheDoubleStrtodReadsFromTheDecimalText) {
    const std::int32_t n = GetParam();
    const std::vector<std::string> members = DecimalMembers(n);
    ASSERT_EQ(members.size(), static_cast<std::size_t>(n));
    int failures = 0;
    for (std::int64_t d = LowestDecade; d <= HighestDecade && failures < 5; ++d) {
        for (std::int32_t k = 0; k < n; ++k) {
            const double expected = DecimalValue(members[k], d);
            const double got = StandardValue(k, n, d);
            if (got != expected) {
                ADD_FAILURE() << members[k] << "e" << d << " gave " << std::setprecision(17) << got;
                ++failures;
            }
        }
    }
}

// The generator's own members in decade 0, and the member above the decade (k = n) is the
// next decade's first.
TEST_P(StandardValueOfSeries, AgreesWithTheGeneratedMembers) {
    const std::int32_t n = GetParam();
    for (std::int32_t k = 0; k < n; ++k) EXPECT_EQ(StandardValue(k, n, 0), ESeriesValue(k, n).value()) << "k = " << k;
    for (std::int64_t d = LowestDecade; d < HighestDecade; ++d) EXPECT_EQ(StandardValue(n, n, d), StandardValue(0, n, d + 1));
}

INSTANTIATE_TEST_SUITE_P(Series, StandardValueOfSeries, testing::ValuesIn(Series), SeriesName);

// A power of a thousand shows with its own prefix: 1 µF as "1.000u", never "1000.000n".
TEST(StandardValue, PowersOfAThousandShowWithTheirOwnPrefix) {
    const std::pair<std::int64_t, const char*> decades[] = {
        {-12, "  1.000p"}, {-9, "  1.000n"}, {-6, "  1.000u"}, {-3, "  1.000m"}, {0, "  1.000"},
        {3, "  1.000k"},   {6, "  1.000M"},  {9, "  1.000G"},  {12, "  1.000T"}};
    for (const std::int32_t n : Series) {
        for (const auto& [decade, text] : decades) {
            EXPECT_EQ(ToUtf8(FormatEng(StandardValue(0, n, decade), 8, 3)), text) << "E" << n;
        }
    }
}

}  // namespace
}  // namespace velmora
