/*
 * These tests check the E-series helpers against expected doubles. `ESeriesValue` is checked for
 * the two-digit E3 to E24 decades, for three-digit members of larger series and for the members
 * just past each end of a decade. `RoundToESeries` is checked on chosen cases and on a brute-force
 * sweep of every thousandth in [1, 10). They also check ties, zero, series 0, decades outside the
 * tabled range, and the `ArithmeticFault` raised for NaN. The expected values are built with the
 * same multiplications the rounding performs, so every comparison can be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "notation/ESeries.h"
#include "notation/FormatEng.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora {
namespace {

// The parameter list for the decade and sweep suites; `SeriesName` turns each into a test name
// such as "E24".
constexpr std::int32_t OfferedSeries[] = {3, 6, 12, 24, 48, 96, 192};

// Members are indexed past 0 .. n-1 into neighbouring decades: k = -1 and k = n + 1 give the
// values just below 1.0 and just above 10.0, as the DecadeEnds cases show.
double Member(std::int64_t k, std::int32_t n) { return ESeriesValue(k, n).value(); }
double Rounded(double value, std::int32_t n) { return RoundToESeries(value, n).value(); }

std::string SeriesName(const testing::TestParamInfo<std::int32_t>& info) {
    return "E" + std::to_string(info.param);
}

// --- Generated members -----------------------------------------------------------------

struct DecadeCase {
    std::int32_t n;
    std::vector<double> members;
};

void PrintTo(const DecadeCase& c, std::ostream* os) { *os << "E" << c.n; }

class TwoDigitDecade : public testing::TestWithParam<DecadeCase> {};

TEST_P(TwoDigitDecade, MatchesTheStandardMembers) {
    const DecadeCase& c = GetParam();
    // Stops the case before indexing `members` if the table's length does not equal n.
    ASSERT_EQ(c.members.size(), static_cast<std::size_t>(c.n));
    for (std::int32_t k = 0; k < c.n; ++k) {
        // Exact equality: the generated member must be the same double as the literal, so 4.7 must
        // come out as the double nearest 4.7.
        EXPECT_EQ(Member(k, c.n), c.members[k]) << "k = " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, TwoDigitDecade,
    testing::Values(
        DecadeCase{3, {1.0, 2.2, 4.7}},
        DecadeCase{6, {1.0, 1.5, 2.2, 3.3, 4.7, 6.8}},
        DecadeCase{12, {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2}},
        DecadeCase{24, {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                        3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1}}),
    [](const testing::TestParamInfo<DecadeCase>& info) { return "E" + std::to_string(info.param.n); });

struct MemberCase {
    std::string name;
    std::int64_t k;
    std::int32_t n;
    double expected;
};

void PrintTo(const MemberCase& c, std::ostream* os) { *os << "E" << c.n << " k = " << c.k; }

class ESeriesMember : public testing::TestWithParam<MemberCase> {};

TEST_P(ESeriesMember, IsGenerated) {
    const MemberCase& c = GetParam();
    EXPECT_EQ(Member(c.k, c.n), c.expected);
}

// E82 and E65 are not in `OfferedSeries`, so these cases also show that `ESeriesValue` accepts
// series counts outside that list.
INSTANTIATE_TEST_SUITE_P(
    ThreeDigits, ESeriesMember,
    testing::Values(
        MemberCase{"E48_k1", 1, 48, 1.05}, MemberCase{"E48_k11", 11, 48, 1.69},
        MemberCase{"E48_k32", 32, 48, 4.64}, MemberCase{"E48_k47", 47, 48, 9.53},
        MemberCase{"E96_k1", 1, 96, 1.02}, MemberCase{"E96_k63", 63, 96, 4.53},
        MemberCase{"E96_k92", 92, 96, 9.09}, MemberCase{"E96_k95", 95, 96, 9.76},
        MemberCase{"E192_k1", 1, 192, 1.01}, MemberCase{"E192_k126", 126, 192, 4.53},
        // 4.59 as generated (and as in IEC 60063); no override here.
        MemberCase{"E192_k127", 127, 192, 4.59}, MemberCase{"E192_k128", 128, 192, 4.64},
        MemberCase{"E192_k184", 184, 192, 9.09},
        // 9.2 where the formula gives 9.19, in E192 and wherever else 919 comes out.
        MemberCase{"E192_k185", 185, 192, 9.2}, MemberCase{"E82_k79", 79, 82, 9.2},
        MemberCase{"E192_k186", 186, 192, 9.31}, MemberCase{"E192_k191", 191, 192, 9.88},
        MemberCase{"E65_k43", 43, 65, 4.59}),
    [](const testing::TestParamInfo<MemberCase>& info) { return info.param.name; });

// For E12, for example, k = -1 gives 0.8 and k = 13 gives 12.1.
INSTANTIATE_TEST_SUITE_P(
    DecadeEnds, ESeriesMember,
    testing::Values(
        MemberCase{"E3_below", -1, 3, 0.5}, MemberCase{"E6_below", -1, 6, 0.7},
        MemberCase{"E12_below", -1, 12, 0.8}, MemberCase{"E24_below", -1, 24, 0.9},
        MemberCase{"E48_below", -1, 48, 0.95}, MemberCase{"E96_below", -1, 96, 0.98},
        MemberCase{"E192_below", -1, 192, 0.99},
        MemberCase{"E3_above", 4, 3, 21.5}, MemberCase{"E6_above", 7, 6, 14.7},
        MemberCase{"E12_above", 13, 12, 12.1}, MemberCase{"E24_above", 25, 24, 11.0},
        MemberCase{"E48_above", 49, 48, 10.49}, MemberCase{"E96_above", 97, 96, 10.24},
        MemberCase{"E192_above", 193, 192, 10.12}),
    [](const testing::TestParamInfo<MemberCase>& info) { return info.param.name; });

class OfferedSeriesDecade : public testing::TestWithParam<std::int32_t> {};

TEST_P(OfferedSeriesDecade, RunsFromOneToTenStrictlyIncreasing) {
    const std::int32_t n = GetParam();
    EXPECT_EQ(Member(0, n), 1.0);
    EXPECT_EQ(Member(n, n), 10.0);
    // The comparison reads `Member(k + 1, n)`, so k covers -1 .. n + 1: n + 3 members in all,
    // crossing both the 1.0 and the 10.0 boundary. For E3 the last comparison is 10.0 < 21.5.
    for (std::int64_t k = -1; k <= n; ++k) {
        EXPECT_LT(Member(k, n), Member(k + 1, n)) << "k = " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Series, OfferedSeriesDecade, testing::ValuesIn(OfferedSeries), SeriesName);

// --- Rounding ----------------------------------------------------------------------------

struct RoundCase {
    std::string name;
    double value;
    std::int32_t n;
    double expected;  // written as the rounding computes it: member, then sign, then decade
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << std::setprecision(17) << c.value << " to E" << c.n;
}

class RoundToESeriesValue : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToESeriesValue, GivesTheNearestMember) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Rounded(c.value, c.n), c.expected);
}

// E96_4700 shows that a value that is not a member of the series moves to the nearest member,
// 4.75. NoRounding uses series 0, which returns the value as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToESeriesValue,
    testing::Values(
        // The geometric mean of 4.7 and 5.1 lies between 4.89 and 4.9.
        RoundCase{"E24_4800_Down", 4800, 24, 4.7 * 1000},
        RoundCase{"E24_4900_Up", 4900, 24, 5.1 * 1000},
        RoundCase{"E24_Negative4800", -4800, 24, (4.7 * -1) * 1000},
        RoundCase{"E24_Negative4900", -4900, 24, (5.1 * -1) * 1000},
        // The geometric mean of 2.2 and 4.7 lies between 3.21 and 3.22.
        RoundCase{"E3_3_2_Down", 3.2, 3, 2.2}, RoundCase{"E3_3_3_Up", 3.3, 3, 4.7},
        // Near the top of a decade the candidate is 10.0.
        RoundCase{"E24_95_To91", 95, 24, 9.1 * 10}, RoundCase{"E24_96_To100", 96, 24, 10.0 * 10},
        // Near the bottom the candidate is 1.0.
        RoundCase{"E24_1_04_To1_0", 1.04, 24, 1.0}, RoundCase{"E24_1_05_To1_1", 1.05, 24, 1.1},
        RoundCase{"E24_ExactlyOne", 1.0, 24, 1.0}, RoundCase{"E24_Thousand", 1000, 24, 1.0 * 1000},
        RoundCase{"E24_OneTenth", 0.1, 24, 0.1},
        RoundCase{"E6_4700_Exact", 4700, 6, 4700},
        RoundCase{"E12_820", 820, 12, 8.2 * 100},
        RoundCase{"E96_4700", 4700, 96, 4.75 * 1000},
        RoundCase{"E48_10k", 10000, 48, 1.0 * 10000},
        // Exact ties (q computes to 0) keep the candidate, whichever side the neighbour is on.
        RoundCase{"E6_TieKeepsCandidateAbove", 2.6944387170614958, 6, 3.3},
        RoundCase{"E24_TieKeepsCandidateBelow", 1.0488088481701516, 24, 1.0},
        RoundCase{"E192_4_6_To4_59", 4.6, 192, 4.59},
        RoundCase{"E192_9_19_To9_2", 9.19, 192, 9.2},
        // Lowest and highest tabled decades.
        RoundCase{"E6_TabledMilliDecade", 4.6e-3, 6, 4.7 * 0.001},
        RoundCase{"E6_TabledMegaDecade", 4.6e6, 6, 4.7 * 1000000},
        RoundCase{"E24_TenMegaFromBelow", 9.8e6, 24, 10.0 * 1000000},
        RoundCase{"NoRounding", 12345, 0, 12345},
        RoundCase{"ZeroStaysZero", 0.0, 24, 0.0}),
    [](const testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

// The E12_820 case expects 8.2 * 100, and this checks that this product is a double below 820
// rather than 820 itself.
TEST(RoundToESeries, TwelveSeriesGivesTheDoubleJustBelow820) {
    EXPECT_LT(Rounded(820, 12), 820.0);
}

TEST(RoundToESeries, ZeroAndSeriesZeroReturnTheValueUnchanged) {
    // Rounding -0.0 keeps the sign bit, so the result is negative zero and not +0.0.
    EXPECT_TRUE(std::signbit(Rounded(-0.0, 24)));
    EXPECT_EQ(Rounded(-12345.678, 0), -12345.678);
    EXPECT_EQ(Rounded(1e300, 0), 1e300);
}

// Decades outside -3 .. 6 use exp(f * 2.30258509299405), which lies a few 1e-15 relative per
// decade below the power of ten for negative f and above it for positive f.
TEST(RoundToESeries, OneNanofaradComesOutJustBelowAndShowsInPico) {
    // The result lies just under 1e-9, so `FormatEng` picks the pico letter and shows 1000.000p
    // rather than 1.000n.
    for (const double value : {1.05e-9, 0.98e-9}) {
        const double r = Rounded(value, 6);
        EXPECT_LT(r, 1e-9) << value;
        EXPECT_NEAR(r / 1e-9, 1.0, 1e-13) << value;
        EXPECT_EQ(ToUtf8(FormatEng(r, 8, 3)), "1000.000p") << value;
    }
}

// The same effect one decade group up: just under 1e-6 gives the nano letter.
TEST(RoundToESeries, OneMicrofaradComesOutJustBelowAndShowsInNano) {
    for (const double value : {1.02e-6, 0.98e-6}) {
        const double r = Rounded(value, 6);
        EXPECT_LT(r, 1e-6) << value;
        EXPECT_NEAR(r / 1e-6, 1.0, 1e-13) << value;
        EXPECT_EQ(ToUtf8(FormatEng(r, 8, 3)), "1000.000n") << value;
    }
}

// 1e7 is in decade 7, which is above the tabled range, so the power of ten comes out slightly
// above, as the comment before the nanofarad test states for positive decades.
TEST(RoundToESeries, TenMegohmFromAboveComesOutJustAbove) {
    const double r = Rounded(1.02e7, 24);
    EXPECT_GT(r, 1e7);
    EXPECT_NEAR(r / 1e7, 1.0, 1e-13);
}

TEST(RoundToESeries, LogarithmExactlyNegativeIntegerGivesMantissaTen) {
    // log10(0.001) computes to exactly -3 with glibc; the decade is then -4 (not tabled) and
    // the candidate is member n, 10.0.
    if (std::log(0.001) * 0.4342944819032518 != -3.0) GTEST_SKIP() << "log10(0.001) is not -3 here";
    // The expected value is member n (10.0) times the untabled power for decade -4, written in the
    // same order the rounding uses, so the doubles compare equal.
    EXPECT_EQ(Rounded(0.001, 24), (10.0 * 1) * std::exp(-4 * 2.30258509299405));
    EXPECT_EQ(Rounded(-0.001, 24), (10.0 * -1) * std::exp(-4 * 2.30258509299405));
}

// Every value of a decade against a brute-force search over the generated members.
class RoundToESeriesSweep : public testing::TestWithParam<std::int32_t> {};

// The brute-force reference for the sweep: the nearest member is the one with the smallest |ln(g /
// m)|, which is distance on a logarithmic scale.
TEST_P(RoundToESeriesSweep, PicksTheLogarithmicallyNearestMember) {
    const std::int32_t n = GetParam();
    std::vector<double> members;
    // k runs from -1 to n + 1, so values near 1.0 or 10.0 can still find a neighbour outside the
    // decade.
    for (std::int64_t k = -1; k <= n + 1; ++k) members.push_back(Member(k, n));
    int failures = 0;
    // Stopping after five failures keeps the output short when a whole series is wrong.
    for (int i = 1000; i < 10000 && failures < 5; ++i) {
        const double g = i / 1000.0;
        double best = members.front();
        double bestDistance = std::numeric_limits<double>::infinity();
        // The runner-up distance is tracked so that near-ties can be detected.
        double secondDistance = bestDistance;
        for (const double m : members) {
            const double distance = std::fabs(std::log(g / m));
            if (distance < bestDistance) {
                secondDistance = bestDistance;
                bestDistance = distance;
                best = m;
            } else if (distance < secondDistance) {
                secondDistance = distance;
            }
        }
        // If the two nearest members are within 1e-12 in log distance, the rounding may pick
        // either one, so the value is not checked.
        if (secondDistance - bestDistance < 1e-12) continue;  // a tie: either is right
        for (const double sign : {1.0, -1.0}) {
            const double value = sign * i;
            const double got = Rounded(value, n);
            // The expected value is formed as member, then sign, then times 1000, the order the
            // rounding uses, so an exact comparison holds.
            if (got != (best * sign) * 1000) {
                ADD_FAILURE() << value << " to E" << n << " gave " << got << ", expected "
                              << (best * sign) * 1000;
                ++failures;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Series, RoundToESeriesSweep, testing::ValuesIn(OfferedSeries), SeriesName);

TEST(RoundToESeries, NaNIsAnInvalidOperationUnlessSeriesIsZero) {
    // `ParseEng(u"")` supplies the negative quiet NaN that the parser returns for unreadable text,
    // alongside the standard quiet NaN.
    for (const double nan : {std::numeric_limits<double>::quiet_NaN(), ParseEng(u"")}) {
        try {
            RoundToESeries(nan, 24);
            ADD_FAILURE() << "no fault for NaN";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
        }
        // With series 0 the NaN is passed through without a fault.
        EXPECT_TRUE(std::isnan(Rounded(nan, 0)));
    }
}

}  // namespace
}  // namespace velmora
