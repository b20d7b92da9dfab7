/*
 * These tests check how `ParseEng` reads UTF-16 text into a double. Prefix letters scale the
 * number (small prefixes divide, large ones multiply), blanks and every ASCII comma are removed, a
 * resistor code puts the letter in place of the decimal point, and unreadable or overflowing text
 * gives a negative quiet NaN instead of a throw. `ParseEngExact` is checked to return `ParseEng`'s
 * value only when nothing is left after the number, its prefix and a resistor code's digits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "notation/ParseEng.h"
#include "notation/Utf16.h"

namespace velmora {
namespace {

struct ParseCase {
    std::string name;
    // Each view points into a string literal, which has static storage duration.
    std::u16string_view text;
    double expected;
};

// gtest uses this to name a failing parameter; the UTF-16 text is converted to UTF-8 for printing.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << ToUtf8(c.text) << '"'; }

std::string CaseName(const testing::TestParamInfo<ParseCase>& info) { return info.param.name; }

// Expected values are written as the parser computes them: the small prefixes divide by an
// exact power of ten, the large ones multiply, so "2.2n" is 2.2 / 1e9 (not the double
// nearest to 2.2e-9, which differs in the last bit).
class ParseEngValue : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseEngValue, ReadsTheNumber) {
    const ParseCase& c = GetParam();
    const double got = ParseEng(c.text);
    // This check runs first, so a rejection is reported as NaN and not as an unequal value.
    ASSERT_FALSE(std::isnan(got));
    EXPECT_EQ(got, c.expected);
}

// Case matters only for m and M (lower is milli, upper is mega); p, P and the fullwidth letters
// are also accepted as prefixes. A letter that is not a prefix, such as H, or the x in "0x1A",
// ends the number unscaled.
INSTANTIATE_TEST_SUITE_P(
    PlainAndPrefixed, ParseEngValue,
    testing::Values(
        ParseCase{"Kilo", u"1k", 1 * 1e3},
        ParseCase{"FractionKilo", u"1.5k", 1.5 * 1e3},
        ParseCase{"UpperKilo", u"10K", 10 * 1e3},
        ParseCase{"Pico", u"1p", 1 / 1e12},
        ParseCase{"UpperPIsPico", u"1P", 1 / 1e12},
        ParseCase{"Nano", u"2.2n", 2.2 / 1e9},
        ParseCase{"UpperNano", u"2.2N", 2.2 / 1e9},
        ParseCase{"MicroU", u"3.3u", 3.3 / 1e6},
        ParseCase{"UpperMicroU", u"3.3U", 3.3 / 1e6},
        ParseCase{"GreekMu", u"3.3\u03BC", 3.3 / 1e6},
        ParseCase{"MicroSign", u"4.7\u00B5", 4.7 / 1e6},
        ParseCase{"LowerMIsMilli", u"8.2m", 8.2 / 1e3},
        ParseCase{"UpperMIsMega", u"8.2M", 8.2 * 1e6},
        ParseCase{"Giga", u"1g", 1 * 1e9},
        ParseCase{"UpperGiga", u"1G", 1 * 1e9},
        ParseCase{"Tera", u"1t", 1 * 1e12},
        ParseCase{"UpperTera", u"1T", 1 * 1e12},
        ParseCase{"NegativeMilli", u"-3m", -3 / 1e3},
        ParseCase{"ExponentThenPrefix", u"1e3k", 1e3 * 1e3},
        ParseCase{"LargeExponentThenPico", u"1e300p", 1e300 / 1e12},
        ParseCase{"UnderflowToSubnormalIsNoFault", u"1e-300p", 1e-300 / 1e12},
        ParseCase{"WideKilo", u"10\uFF4B", 10 * 1e3},
        ParseCase{"WideUpperKilo", u"10\uFF2B", 10 * 1e3},
        ParseCase{"WideMilli", u"1\uFF4D", 1 / 1e3},
        ParseCase{"WideUpperMIsMega", u"1\uFF2D", 1 * 1e6},
        ParseCase{"WideNano", u"2.2\uFF4E", 2.2 / 1e9},
        ParseCase{"WideUpperPIsPico", u"1\uFF30", 1 / 1e12},
        ParseCase{"WideUpperUIsMicro", u"3.3\uFF35", 3.3 / 1e6},
        ParseCase{"WideGiga", u"1\uFF47", 1 * 1e9},
        ParseCase{"WideUpperTera", u"1\uFF34", 1 * 1e12},
        ParseCase{"UnitAfterPrefix", u"10k\u03A9", 10 * 1e3},
        ParseCase{"MegaHertz", u"3MHz", 3 * 1e6},
        ParseCase{"MilliHenry", u"1mH", 1 / 1e3},
        ParseCase{"UnknownLetterLeavesNumberUnscaled", u"100Hz", 100},
        ParseCase{"HexIsNotRead", u"0x1A", 0},
        ParseCase{"FullwidthCommaEndsTheNumber", u"1\uFF0C5k", 1}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseEngValue,
    testing::Values(
        ParseCase{"Integer", u"42", 42},
        ParseCase{"PlusSign", u"+5", 5},
        ParseCase{"TrailingPoint", u"5.", 5},
        ParseCase{"LeadingPoint", u".5", 0.5},
        ParseCase{"NegativeExponent", u"1e-6", 1e-6},
        ParseCase{"UpperExponent", u"1E3", 1000},
        ParseCase{"SignedExponent", u"2.5E+2", 250},
        ParseCase{"BelowSubnormalIsZero", u"1e-400", 0},
        ParseCase{"LargestDouble", u"1.7976931348623157e308", 1.7976931348623157e308}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    BlanksAndCommas, ParseEngValue,
    testing::Values(
        ParseCase{"CommaWithOuterBlanks", u" 2,200 ", 2200},
        ParseCase{"BlankBeforePrefix", u"1 k", 1 * 1e3},
        ParseCase{"BlankInsideDigits", u"1 000", 1000},
        ParseCase{"EveryCommaRemoved", u"1,5", 15},
        ParseCase{"ControlCharactersTrimmed", u"\t\r\n 1k \n", 1 * 1e3},
        ParseCase{"TabBeforePrefixIsTrimmedOffSuffix", u"1\tk", 1 * 1e3},
        ParseCase{"IdeographicSpaceBeforePrefix", u"1\u3000k", 1 * 1e3},
        ParseCase{"IdeographicSpaceInsideDigits", u"1\u3000000", 1000},
        ParseCase{"IdeographicSpaceTrimmed", u"\u30004.7k\u3000", 4.7 * 1e3}),
    CaseName);

// Resistor code: an integer, a prefix letter standing for the decimal point, then digits.
INSTANTIATE_TEST_SUITE_P(
    ResistorCode, ParseEngValue,
    testing::Values(
        ParseCase{"Kilo", u"4k7", 4.7 * 1e3},
        ParseCase{"Mega", u"8M2", 8.2 * 1e6},
        ParseCase{"Micro", u"3u3", 3.3 / 1e6},
        ParseCase{"Nano", u"2n2", 2.2 / 1e9},
        ParseCase{"Pico", u"4p7", 4.7 / 1e12},
        ParseCase{"Milli", u"8m2", 8.2 / 1e3},
        ParseCase{"SeveralDigitsAfterLetter", u"1k05", 1.05 * 1e3},
        ParseCase{"Negative", u"-4k7", -4.7 * 1e3},
        ParseCase{"Plus", u"+2M2", 2.2 * 1e6},
        ParseCase{"UnitAfterDigits", u"4k7\u03A9", 4.7 * 1e3},
        ParseCase{"WideLetter", u"4\uFF4B7", 4.7 * 1e3},
        ParseCase{"MicroSign", u"4\u00B57", 4.7 / 1e6},
        ParseCase{"BlanksRemovedFirst", u"4 k 7", 4.7 * 1e3},
        ParseCase{"FractionIgnoresDigitsAfterLetter", u"4.7k7", 4.7 * 1e3},
        ParseCase{"ExponentIgnoresDigitsAfterLetter", u"1e3k5", 1e3 * 1e3},
        ParseCase{"LetterNotFollowedByDigit", u"4kx7", 4 * 1e3},
        ParseCase{"TabAfterLetterEndsCode", u"4k\t7", 4 * 1e3},
        ParseCase{"UnknownLetterIsNoCode", u"4x7", 4}),
    CaseName);

class ParseEngNoValue : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseEngNoValue, GivesNaN) {
    const ParseCase& c = GetParam();
    double got = 0;
    // An unreadable text must come back as NaN; unlike `FormatEng` and `RoundToESeries`, the
    // parser does not throw.
    EXPECT_NO_THROW(got = ParseEng(c.text));
    EXPECT_TRUE(std::isnan(got)) << "got " << got;
}

// Fullwidth digits are refused even though fullwidth prefix letters are accepted. Overflow gives
// NaN both when the number itself is too large (1e309) and when scaling makes it too large
// (1e300T).
INSTANTIATE_TEST_SUITE_P(
    Unreadable, ParseEngNoValue,
    testing::Values(
        ParseCase{"Empty", u"", 0},
        ParseCase{"BlanksOnly", u"   ", 0},
        ParseCase{"CommasAndControlsOnly", u" ,\t, ", 0},
        ParseCase{"IdeographicSpaceOnly", u"\u3000", 0},
        ParseCase{"PrefixWithoutNumber", u"k", 0},
        ParseCase{"ResistorCodeWithoutInteger", u"k7", 0},
        ParseCase{"ResistorCodeWithSignOnly", u"-k7", 0},
        ParseCase{"Letters", u"abc", 0},
        ParseCase{"LoneMinus", u"-", 0},
        ParseCase{"LonePoint", u".", 0},
        ParseCase{"LonePointWithPrefix", u".k", 0},
        ParseCase{"ExponentWithoutDigits", u"1E", 0},
        ParseCase{"ExponentSignWithoutDigits", u"1e+k", 0},
        ParseCase{"ExponentWithoutMantissa", u"E5", 0},
        ParseCase{"TwoPoints", u"1.5.3", 0},
        ParseCase{"SignInside", u"1-2", 0},
        ParseCase{"TwoSigns", u"+-1", 0},
        ParseCase{"FractionalExponent", u"1e3.5", 0},
        ParseCase{"FullwidthDigits", u"\uFF11\uFF10k", 0},
        ParseCase{"Infinity", u"inf", 0},
        ParseCase{"NotANumber", u"nan", 0},
        ParseCase{"BeyondDoubleRange", u"1e309", 0},
        ParseCase{"BeyondDoubleRangeBadSuffixIgnored", u"1e309k", 0},
        ParseCase{"ScalingOverflows", u"1e300T", 0},
        ParseCase{"GigaScalingOverflows", u"1e306G", 0}),
    CaseName);

TEST(ParseEngNoValueMarker, IsTheQuietNaNWithSignBitSet) {
    // Empty text, a rejected number and an overflow while scaling leave by different paths.
    for (const std::u16string_view text : {u"", u"abc", u"1e300T"}) {
        // The bits are compared because NaN never compares equal to itself; all three paths must
        // give this exact pattern.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseEng(text)), 0xFFF8000000000000u)
            << ToUtf8(text);
    }
}

// The exact reading takes what ParseEng takes when nothing follows the number, its prefix
// letter and a resistor code's digits, and refuses the rest instead of ignoring it.
struct ExactCase {
    std::string name;
    std::u16string_view text;
    // False means the exact reading refuses the text while `ParseEng` still reads it.
    bool read;  // ParseEngExact gives ParseEng's value (else NaN)
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << '"' << ToUtf8(c.text) << '"'; }

class ParseEngExactReading : public testing::TestWithParam<ExactCase> {};

TEST_P(ParseEngExactReading, TakesOnlyTheWholeText) {
    const ExactCase& c = GetParam();
    const double exact = ParseEngExact(c.text);
    if (c.read) {
        EXPECT_EQ(exact, ParseEng(c.text));
    } else {
        EXPECT_TRUE(std::isnan(exact)) << exact;
        // This shows that the refusal comes from the trailing text, not from an unreadable number.
        EXPECT_FALSE(std::isnan(ParseEng(c.text))) << "ParseEng reads it, ignoring the rest";
    }
}

// "4.5k7" is refused because `ParseEng` ignores the 7 after a non-integer prefix, and the exact
// reading does not allow ignored digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseEngExactReading,
    testing::Values(ExactCase{"Plain", u"13", true}, ExactCase{"Prefixed", u"4.7k", true},
                    ExactCase{"Exponent", u"-2.5e-3", true}, ExactCase{"ResistorCode", u"4k7", true},
                    ExactCase{"BlanksAround", u"  10 n ", true}, ExactCase{"FullwidthPrefix", u"10\uFF4B", true},
                    ExactCase{"WordAfterTheNumber", u"13 x", false}, ExactCase{"UnitAfterThePrefix", u"10nF", false},
                    ExactCase{"TextAfterTheResistorCode", u"4k7 ohm", false},
                    ExactCase{"DigitsAfterANonIntegerPrefix", u"4.5k7", false}),
    [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora
