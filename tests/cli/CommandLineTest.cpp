/*
 * Runs the command line in-process through RunCaptured and checks how it parses arguments. Each
 * malformed command line must end with the usage exit code, a one-line reason and the usage text
 * on standard error, with nothing on standard output. Accepted values must land as typed text in
 * the JSON's fields object. The help tests walk the command table from Commands(), so a command
 * added to the table is checked without editing this file.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CapturedRun.h"
#include "cli/CommandTable.h"

namespace velmora::cli {
namespace {

// The first line of standard error, without the program's name.
std::string Why(const CapturedRun& run) {
    // find returns npos when there is no newline, and substr then keeps the whole string.
    std::string why = run.err.substr(0, run.err.find('\n'));
    // The prefix is 13 characters long, so substr(13) removes exactly that prefix. A message
    // without the prefix comes back unchanged.
    return why.starts_with("velmora-cli: ") ? why.substr(13) : why;
}

// One malformed command line. name becomes the test's name, args leaves out the program name, and
// why is the expected first line of standard error without the prefix.
struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string why;
};

// Makes gtest show only the case's name wherever it prints a parameter, instead of the struct's
// bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CommandLineUsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsageError, SaysWhyAndShowsTheUsage) {
    const CapturedRun run = RunCaptured(GetParam().args);
    EXPECT_EQ(run.code, ExitCode::Usage);
    EXPECT_EQ(Why(run), GetParam().why);
    // The leading newline in the search text means the usage block must start on a line of its
    // own, after the reason.
    EXPECT_NE(run.err.find("\nUsage:\n"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// Argument numbers count from 1 with the command as argument 1, so the value after --fo in "design
// --fo" is argument 3. A joined --c1=value is reported as one argument. The misspelled commands
// get a suggestion, while sweep, far from every name, gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsageError,
    testing::Values(
        UsageCase{"OptionFollowedByAnOption", {"design", "--fo", "--json"}, "--fo needs a value"},
        UsageCase{"OptionFollowedByAnotherField", {"tf", "--r1", "--r2", "10k"}, "--r1 needs a value"},
        UsageCase{"OptionAtTheEnd", {"design", "--q"}, "--q needs a value"},
        UsageCase{"FlagGivenAValue", {"tolerance", "--json=1"}, "unknown option for tolerance: --json"},
        UsageCase{"StrayArgument", {"search", "--json", "extra"}, "unexpected argument: extra"},
        UsageCase{"ValueNotUtf8", {"design", "--fo", "1\xFFk"}, "argument 3 is not valid UTF-8"},
        UsageCase{"JoinedValueNotUtf8", {"tf", "--c1=10\xC0\xAFn"}, "argument 2 is not valid UTF-8"},
        UsageCase{"CommandNotUtf8", {"d\xE9sign"}, "argument 1 is not valid UTF-8"},
        UsageCase{"NoCommand", {}, "no command given"},
        UsageCase{"UnknownCommandFarFromAny", {"sweep"}, "unknown command: sweep"},
        UsageCase{"MistypedCommand", {"respnse"}, "unknown command: respnse (did you mean response?)"},
        UsageCase{"SwappedLetters", {"serach"}, "unknown command: serach (did you mean search?)"},
        UsageCase{"HelpForAnUnknownCommand", {"help", "tollerance"}, "unknown command: tollerance (did you mean tolerance?)"},
        UsageCase{"BatchTakesNothing", {"batch", "extra"}, "batch reads its requests from standard input"},
        UsageCase{"OptionsAfterHelp", {"--help", "design"}, "--help takes nothing more"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

struct TypedCase {
    std::string name;
    std::vector<std::string> args;
    std::string key;
    std::string typed;  // the text the field holds
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class CommandLineValue : public testing::TestWithParam<TypedCase> {};

TEST_P(CommandLineValue, IsTypedIntoItsField) {
    std::vector<std::string> args = GetParam().args;
    // --json goes last so each case's own arguments keep their order. If the run prints no JSON,
    // parse throws and the test fails.
    args.emplace_back("--json");
    const CapturedRun run = RunCaptured(args);
    const auto json = nlohmann::json::parse(run.out);
    // The field is compared as text. So -2 is accepted as a value rather than taken for an option,
    // and the last of a repeated --q wins.
    EXPECT_EQ(json["fields"][GetParam().key], GetParam().typed) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineValue,
    testing::Values(TypedCase{"NegativeNumber", {"design", "--h", "-2"}, "h", "-2"},
                    TypedCase{"JoinedTextThatLooksLikeAnOption", {"design", "--fo=--json"}, "fo", "--json"},
                    TypedCase{"Utf8Text", {"tf", "--r1", "4.7\xEF\xBD\x8B"}, "r1", "4.7\xEF\xBD\x8B"},
                    TypedCase{"EmptyText", {"tf", "--c3", ""}, "c3", ""},
                    TypedCase{"LastOfARepeatedOption", {"design", "--q", "2", "--q", "3"}, "q", "3"}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

// Every command answers COMMAND --help and help COMMAND alike, on standard output, with its
// own synopsis; --help lists every command with its summary.
TEST(Help, EveryCommandHasItsOwnHelp) {
    const CapturedRun all = RunCaptured({"--help"});
    EXPECT_EQ(all.code, ExitCode::Ok);
    // For each command in the table, COMMAND --help must succeed silently on standard error and
    // start with that command's own synopsis line.
    for (const Command* command : Commands()) {
        const std::string name(command->name);
        const CapturedRun help = RunCaptured({name, "--help"});
        EXPECT_EQ(help.code, ExitCode::Ok) << name;
        EXPECT_TRUE(help.err.empty()) << name;
        EXPECT_TRUE(help.out.starts_with("Usage:\n  velmora-cli " + name)) << help.out;
        // help COMMAND must print exactly the same text as COMMAND --help.
        EXPECT_EQ(RunCaptured({"help", name}).out, help.out) << name;
        // Two spaces before the name and one after keep a name from matching inside another
        // command's name or summary.
        EXPECT_NE(all.out.find("  " + name + " "), std::string::npos) << name;
        EXPECT_NE(all.out.find(std::string(command->summary)), std::string::npos) << name;
    }
    EXPECT_EQ(RunCaptured({"help"}).out, all.out);
}

// --help wins over anything else on the command line, even options the command would refuse.
TEST(Help, AfterOtherOptionsStillShowsTheHelp) {
    // The unknown --bogus comes before --help, yet the run still exits Ok with the response help.
    const CapturedRun run = RunCaptured({"response", "--r1", "x", "--bogus", "--help"});
    EXPECT_EQ(run.code, ExitCode::Ok);
    EXPECT_TRUE(run.out.starts_with("Usage:\n  velmora-cli response")) << run.out;
}

}  // namespace
}  // namespace velmora::cli
