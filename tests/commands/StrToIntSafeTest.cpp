#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "commands/StrToIntSafe.h"
#include "notation/Utf16.h"

namespace velmora {
namespace {

struct IntCase {
    std::u16string text;
    std::int32_t value;
};

class StrToIntSafeCases : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntSafeCases, ReadsPlainDecimalIntegersElseZero) {
    EXPECT_EQ(StrToIntSafe(GetParam().text), GetParam().value) << ToUtf8(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntSafeCases,
    testing::Values(IntCase{u"24", 24}, IntCase{u"192", 192}, IntCase{u" 24", 24}, IntCase{u"   -7", -7},
                    IntCase{u"+5", 5}, IntCase{u"0", 0}, IntCase{u"463", 463}, IntCase{u"2147483647", INT_MAX},
                    IntCase{u"-2147483648", INT_MIN}, IntCase{u"24 ", 0}, IntCase{u"", 0}, IntCase{u"\u221E", 0},
                    IntCase{u"abc", 0}, IntCase{u"-", 0}, IntCase{u"+-1", 0}, IntCase{u"1.5", 0},
                    IntCase{u"2147483648", 0}, IntCase{u"-2147483649", 0}, IntCase{u"\uFF12\uFF14", 0},
                    IntCase{u"\t24", 0}, IntCase{u"0x18", 0}));

}  // namespace
}  // namespace velmora
