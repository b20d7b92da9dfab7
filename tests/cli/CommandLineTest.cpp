#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace velmora::cli {
namespace {

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string why;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CommandLineUsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsageError, SaysWhy) {
    const Invocation invocation = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(invocation));
    EXPECT_EQ(std::get<UsageError>(invocation).why, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsageError,
    testing::Values(
        UsageCase{"OptionFollowedByAnOption", {"design", "--fo", "--json"}, "--fo needs a value"},
        UsageCase{"OptionFollowedByAnotherField", {"tf", "--r1", "--r2", "10k"}, "--r1 needs a value"},
        UsageCase{"OptionAtTheEnd", {"design", "--q"}, "--q needs a value"},
        UsageCase{"ValueNotUtf8", {"design", "--fo", "1\xFFk"}, "argument 3 is not valid UTF-8"},
        UsageCase{"JoinedValueNotUtf8", {"tf", "--c1=10\xC0\xAFn"}, "argument 2 is not valid UTF-8"},
        UsageCase{"CommandNotUtf8", {"d\xE9sign"}, "argument 1 is not valid UTF-8"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

struct TypedCase {
    std::string name;
    std::vector<std::string> args;
    std::u16string typed;  // the text given to the one field
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class CommandLineValue : public testing::TestWithParam<TypedCase> {};

TEST_P(CommandLineValue, IsTyped) {
    const Invocation invocation = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<RunSingle>(invocation));
    const RunSingle& run = std::get<RunSingle>(invocation);
    ASSERT_EQ(run.request.typed.size(), 1u);
    EXPECT_EQ(run.request.typed[0].second, GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineValue,
    testing::Values(
        TypedCase{"NegativeNumber", {"design", "--h", "-2"}, u"-2"},
        TypedCase{"JoinedTextThatLooksLikeAnOption", {"design", "--fo=--json"}, u"--json"},
        TypedCase{"Utf8Text", {"tf", "--r1", "4.7\xEF\xBD\x8B"}, u"4.7\uFF4B"},
        TypedCase{"EmptyText", {"tf", "--c3", ""}, u""}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::cli
