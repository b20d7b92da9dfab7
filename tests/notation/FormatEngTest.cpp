#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "notation/FormatEng.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora {
namespace {

struct FormatCase {
    std::string name;
    double value;
    int width;
    int decimals;
    std::u16string expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value << " (width " << c.width << ", " << c.decimals << " decimals)";
}

std::string CaseName(const testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

class FormatFixedText : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedText, WritesTheValue) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(ToUtf8(FormatFixed(c.value, c.width, c.decimals)), ToUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFixedText,
    testing::Values(
        // Exact binary halfway points round away from zero, not to even.
        FormatCase{"HalfwayAwayFromZero", 0.0625, 0, 3, u"0.063"},
        FormatCase{"NegativeHalfwayAwayFromZero", -0.0625, 0, 3, u"-0.063"},
        FormatCase{"HalfwayNoDecimals", 2.5, 0, 0, u"3"},
        FormatCase{"NegativeHalfwayNoDecimals", -2.5, 0, 0, u"-3"},
        FormatCase{"HalfToOne", 0.5, 0, 0, u"1"},
        FormatCase{"HalfwayTwoDecimals", 1.125, 0, 2, u"1.13"},
        FormatCase{"HalfwayManyDecimals", 0x1p-20, 0, 19, u"0.0000009536743164063"},
        FormatCase{"JustBelowHalfway", std::nextafter(0.0625, 0.0), 0, 3, u"0.062"},
        FormatCase{"HalfwayPointIsExactlyRepresentable", 0.0625, 0, 4, u"0.0625"},
        // These decimal texts look halfway but their doubles lie below it.
        FormatCase{"BinaryValueBelowDecimalHalfway", 1.005, 0, 2, u"1.00"},
        FormatCase{"BinaryValueBelowDecimalHalfway2", 2.675, 0, 2, u"2.67"},
        FormatCase{"ExactBinaryExpansion", 0.1, 0, 20, u"0.10000000000000000555"},
        FormatCase{"HalfwayCarriesIntoTheIntegerPart", 9.5, 0, 0, u"10"},
        FormatCase{"NegativeHalfwayCarriesIntoANewDigit", -99.5, 0, 0, u"-100"},
        // One ulp here is 1/16: the next double would show as .125.
        FormatCase{"HalfwayWhereOneUlpIsASixteenth", 4800000000000513.0 / 16, 0, 3, u"300000000000032.063"},
        FormatCase{"HalfwayOfTheLargestMantissa", 0x1FFFFFFFFFFFFFp-4, 0, 3, u"562949953421311.938"},
        FormatCase{"NearestBelow", 1.2344, 0, 3, u"1.234"},
        FormatCase{"NearestAbove", 1.2346, 0, 3, u"1.235"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    SignsAndZero, FormatFixedText,
    testing::Values(
        FormatCase{"Zero", 0.0, 0, 3, u"0.000"},
        FormatCase{"NegativeZeroHasNoSign", -0.0, 0, 3, u"0.000"},
        FormatCase{"NegativeRoundingToZeroKeepsSign", -0.0001, 0, 3, u"-0.000"},
        FormatCase{"PositiveRoundingToZero", 0.0004, 0, 3, u"0.000"},
        FormatCase{"Negative", -12.5, 0, 1, u"-12.5"},
        FormatCase{"NoDecimalsNoSeparator", 42.0, 0, 0, u"42"},
        FormatCase{"NoExponentForLargeValues", 1e20, 0, 1, u"100000000000000000000.0"},
        FormatCase{"NoExponentForSmallValues", 1e-7, 0, 8, u"0.00000010"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Width, FormatFixedText,
    testing::Values(
        FormatCase{"PaddedWithBlanks", 1.5, 8, 3, u"   1.500"},
        FormatCase{"NegativePadded", -1.5, 8, 3, u"  -1.500"},
        FormatCase{"ExactWidth", 250.0, 7, 3, u"250.000"},
        FormatCase{"LongerTextIsNotCut", 12345.678, 4, 2, u"12345.68"},
        FormatCase{"NegativeWidthMeansNoPadding", 1.0, -5, 1, u"1.0"}),
    CaseName);

class FormatEngText : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatEngText, WritesScaledValueAndPrefix) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(ToUtf8(FormatEng(c.value, c.width, c.decimals)), ToUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    FieldFormat, FormatEngText,
    testing::Values(
        FormatCase{"Kilo", 1500, 8, 3, u"  1.500k"},
        FormatCase{"NegativeKilo", -1500, 8, 3, u" -1.500k"},
        FormatCase{"ZeroHasNoLetter", 0.0, 8, 3, u"  0.000"},
        FormatCase{"NegativeZeroHasNoLetterNorSign", -0.0, 8, 3, u"  0.000"},
        FormatCase{"One", 1, 8, 3, u"  1.000"},
        FormatCase{"UnitRangeTop", 250, 8, 3, u"250.000"},
        FormatCase{"KiloBoundary", 1000, 8, 3, u"  1.000k"},
        FormatCase{"MilliBoundary", 1e-3, 8, 3, u"  1.000m"},
        FormatCase{"Micro", 4.7e-6, 8, 3, u"  4.700u"},
        FormatCase{"NanoBoundary", 1e-9, 8, 3, u"  1.000n"},
        FormatCase{"NegativeNano", -4.7e-9, 8, 3, u" -4.700n"},
        FormatCase{"Pico", 1e-12, 8, 3, u"  1.000p"},
        FormatCase{"BelowPicoStaysPico", 1e-13, 8, 3, u"  0.100p"},
        FormatCase{"FarBelowPico", 1e-300, 8, 3, u"  0.000p"},
        FormatCase{"BelowNanoIsPico", 0.5e-9, 8, 3, u"500.000p"},
        FormatCase{"Mega", 2.2e6, 8, 3, u"  2.200M"},
        FormatCase{"Giga", 3.3e9, 8, 3, u"  3.300G"},
        FormatCase{"Tera", 1e12, 8, 3, u"  1.000T"},
        FormatCase{"AboveTeraIsNotCut", 1e15, 8, 3, u"1000.000T"},
        // A designed resistance whose scaled value is exactly 300000000000032.0625.
        FormatCase{"TeraHalfwayRoundsAway", 3.0000000000003205e+26, 8, 3, u"300000000000032.063T"},
        FormatCase{"FarAboveTera", 1e20, 8, 3, u"100000000.000T"},
        // The letter is chosen before rounding to the shown decimals.
        FormatCase{"JustBelowKiloRoundsUpWithoutLetter", 999.9996, 8, 3, u"1000.000"},
        FormatCase{"JustBelowOneRoundsUpInMilli", 0.9999996, 8, 3, u"1000.000m"},
        FormatCase{"JustBelowNanoRoundsUpInPico", std::nextafter(1e-9, 0.0), 8, 3, u"1000.000p"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    OtherWidths, FormatEngText,
    testing::Values(
        FormatCase{"ScaledHalfwayRoundsAway", 2500, 6, 0, u"    3k"},
        FormatCase{"NoPadding", 1500, 0, 1, u"1.5k"},
        FormatCase{"WidthCountsTheLetter", 4.7e-6, 5, 1, u" 4.7u"}),
    CaseName);

// The reference: the double's exact decimal expansion (to_chars writes it in full with 1100
// decimals, as no double has more than 1074), cut after `decimals` decimals and rounded half
// away from zero by the first digit cut off.
class ExactExpansion {
public:
    explicit ExactExpansion(double value) : text_(1500, '\0') {
        const auto end = std::to_chars(text_.data(), text_.data() + text_.size(), value, std::chars_format::fixed, 1100);
        text_.resize(end.ptr - text_.data());
        point_ = text_.find('.');
    }

    std::string Rounded(int decimals) const {
        std::string kept = text_.substr(0, decimals == 0 ? point_ : point_ + 1 + decimals);
        if (text_[point_ + 1 + decimals] < '5') return kept;
        // Add one unit of the last kept digit: nines become zeros up to the first other digit.
        std::size_t at = kept.size();
        while (at > 0) {
            --at;
            if (kept[at] == '.') continue;
            if (kept[at] == '-') break;
            if (kept[at] == '9') {
                kept[at] = '0';
                continue;
            }
            ++kept[at];
            return kept;
        }
        kept.insert(kept[0] == '-' ? 1 : 0, "1");
        return kept;
    }

private:
    std::string text_;
    std::size_t point_;
};

// Every value m * 2^e with m odd has exactly -e decimals when e < 0; with -e - 1 decimals
// it lies exactly halfway between two shown values. Sweeps every binary exponent, halfway
// and its neighbours, and the field format's 3 decimals, both signs.
TEST(FormatFixed, RoundsTheExactValueHalfAwayFromZeroAtEveryBinaryExponent) {
    int mismatches = 0;
    const auto check = [&mismatches](double value, int decimals, const std::string& expected) {
        const std::string shown = ToUtf8(FormatFixed(value, 0, decimals));
        if (shown != expected && ++mismatches <= 5) {
            ADD_FAILURE() << std::hexfloat << value << " with " << decimals << " decimals: " << shown << ", expected "
                          << expected;
        }
    };
    for (int e = -1074; e <= 1023 - 52; ++e) {
        for (const std::uint64_t m : {1ULL, 3ULL, (1ULL << 53) - 1}) {
            const double value = std::ldexp(static_cast<double>(m), e);
            if (value == 0 || !std::isfinite(value)) continue;
            const ExactExpansion exact(value);
            for (const int decimals : {0, 1, 3, 6, -e - 2, -e - 1, -e}) {
                if (decimals < 0 || decimals > 1090) continue;
                const std::string expected = exact.Rounded(decimals);
                check(value, decimals, expected);
                check(-value, decimals, "-" + expected);  // rounding is symmetric; a "-0" keeps its sign
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Every halfway value of the field format: odd sixteenths in the scaled range [1, 1000).
TEST(FormatFixed, RoundsEveryHalfwayValueOfTheFieldFormatAway) {
    for (int sixteenths = 17; sixteenths < 16000; sixteenths += 2) {
        const double value = sixteenths / 16.0;
        ASSERT_EQ(ToUtf8(FormatFixed(value, 0, 3)), ExactExpansion(value).Rounded(3)) << value;
        ASSERT_EQ(ToUtf8(FormatFixed(-value, 0, 3)), ExactExpansion(-value).Rounded(3)) << value;
    }
}

TEST(FormatEng, NaNIsAnInvalidOperation) {
    for (const double nan : {std::numeric_limits<double>::quiet_NaN(), ParseEng(u"")}) {
        try {
            FormatEng(nan, 8, 3);
            ADD_FAILURE() << "no fault for NaN";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
        }
    }
}

TEST(FormatEng, ShownTextReadsBackAsTheShownValue) {
    EXPECT_EQ(ParseEng(FormatEng(1500, 8, 3)), 1.5 * 1e3);
    EXPECT_EQ(ParseEng(FormatEng(-1500, 8, 3)), -1.5 * 1e3);
    EXPECT_EQ(ParseEng(FormatEng(4.7e-6, 8, 3)), 4.7 / 1e6);
    EXPECT_EQ(ParseEng(FormatEng(0.5e-9, 8, 3)), 500 / 1e12);
    EXPECT_EQ(ParseEng(FormatEng(1e15, 8, 3)), 1000 * 1e12);
    EXPECT_EQ(ParseEng(FormatEng(0.0, 8, 3)), 0.0);
}

// Switches LC_NUMERIC to an installed locale whose decimal separator is a comma, and back to
// "C" afterwards; skips when no such locale is installed.
class CommaDecimalLocale : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr &&
                std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                return;
            }
        }
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no locale with a comma decimal separator is installed";
    }
    ~CommaDecimalLocale() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_F(CommaDecimalLocale, HalfwayRoundsAwayWithTheComma) {
    EXPECT_EQ(ToUtf8(FormatFixed(0.0625, 0, 3)), "0,063");
    EXPECT_EQ(ToUtf8(FormatEng(3.0000000000003205e+26, 8, 3)), "300000000000032,063T");
}

TEST_F(CommaDecimalLocale, FormatterWritesCommaAndParserRejectsPoint) {
    EXPECT_EQ(ToUtf8(FormatFixed(1.5, 8, 3)), "   1,500");
    EXPECT_EQ(ToUtf8(FormatEng(1500, 8, 3)), "  1,500k");
    EXPECT_TRUE(std::isnan(ParseEng(u"1.5")));
    EXPECT_EQ(ParseEng(u"15"), 15);
    // Commas are removed before reading, so a shown fraction does not read back.
    EXPECT_EQ(ParseEng(u"1,5"), 15);
}

}  // namespace
}  // namespace velmora
