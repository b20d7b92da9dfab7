/*
 * Checks the conversions between UTF-8 and UTF-16. Each table case is decoded with FromUtf8, and
 * IsValidUtf8 must agree with the case's own validity flag. ToUtf8 is checked on its own encoding,
 * on a round trip back through FromUtf8, and on lone surrogates.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "notation/Utf16.h"

namespace velmora {
namespace {

struct Utf8Case {
    std::string name;
    std::string utf8;
    std::u16string utf16;
    bool valid;  // well-formed UTF-8
};

// Lets gtest print a case by its name rather than by its raw byte strings, which are not readable
// in a failure report.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class FromUtf8Text : public testing::TestWithParam<Utf8Case> {};

TEST_P(FromUtf8Text, Decodes) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(FromUtf8(c.utf8), c.utf16);
}

TEST_P(FromUtf8Text, ValidityMatchesDecoding) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(IsValidUtf8(c.utf8), c.valid);
}

// The last argument names each instantiated test after its case, so a failure shows as, for
// example, Cases/FromUtf8Text.Decodes/Overlong.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromUtf8Text,
    testing::Values(
        Utf8Case{"Ascii", "4.7k", u"4.7k", true},
        Utf8Case{"TwoAndThreeBytes", "4.7\xC2\xB5 10\xEF\xBD\x8B", u"4.7\u00B5 10\uFF4B", true},
        Utf8Case{"FourBytesBecomeSurrogatePair", "\xF0\x9D\x84\x9E", u"\U0001D11E", true},
        Utf8Case{"EncodedReplacementCharacter", "\xEF\xBF\xBD", u"\uFFFD", true},
        Utf8Case{"EmptyText", "", u"", true},
        // Malformed input: one U+FFFD per offending byte.
        Utf8Case{"StrayByte", "a\xFF" "b", u"a\uFFFDb", false},
        Utf8Case{"TruncatedSequence", "\xE2\x82", u"\uFFFD\uFFFD", false},
        Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(ToUtf8, EncodesAndRoundTrips) {
    const std::u16string text = u"10k\u03A9 \u3000\U0001D11E";
    EXPECT_EQ(ToUtf8(text), "10k\xCE\xA9 \xE3\x80\x80\xF0\x9D\x84\x9E");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

// A high surrogate with no low one after it and a low surrogate standing alone both become the
// same three bytes that the EncodedReplacementCharacter case decodes to U+FFFD.
TEST(ToUtf8, LoneSurrogateBecomesReplacementCharacter) {
    EXPECT_EQ(ToUtf8(std::u16string{u'a', char16_t{0xD800}, u'b'}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(ToUtf8(std::u16string{char16_t{0xDC00}}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmora
