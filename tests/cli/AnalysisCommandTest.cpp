#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/OpAmpRequirement.h"
#include "cli/CapturedRun.h"

namespace velmora::cli {
namespace {

using End = ExitCode;

// Runs one command line; the message is the first line of standard error without the
// program's name.
struct AnalysisRun {
    ExitCode end;
    std::string out;
    std::string message;
};
AnalysisRun RunCommandLine(const std::vector<std::string>& args) {
    CapturedRun run = RunCaptured(args);
    std::string message = run.err.substr(0, run.err.find('\n'));
    if (message.starts_with("velmora-cli: ")) message.erase(0, 13);
    return {run.code, std::move(run.out), std::move(message)};
}

const std::vector<std::string> LowPassParts = {"--r1", "13k", "--r2", "13k", "--r3", "18k", "--c1", "33n", "--c2", "3.3n"};

std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

struct BadInput {
    std::string name;
    std::vector<std::string> args;
    End end;
    std::string message;  // the whole message for usage errors; a part of it otherwise
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class Rejects : public testing::TestWithParam<BadInput> {};

TEST_P(Rejects, WithAMessageNamingTheProblem) {
    const BadInput& c = GetParam();
    const AnalysisRun run = RunCommandLine(c.args);
    EXPECT_EQ(run.end, c.end);
    if (c.end == End::Usage) {
        EXPECT_EQ(run.message, c.message);
    } else {
        EXPECT_NE(run.message.find(c.message), std::string::npos) << run.message;
    }
    EXPECT_TRUE(run.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Rejects,
    testing::Values(
        BadInput{"MissingPart", {"response", "--r1", "13k", "--r2", "13k", "--r3", "18k", "--c1", "33n"}, End::Usage,
                 "--c2 is missing"},
        BadInput{"UnreadablePart", With({"response"}, {"--r1", "abc", "--r2", "1k", "--r3", "1k", "--c1", "1n", "--c2", "1n"}),
                 End::Usage, "--r1: cannot read \"abc\""},
        BadInput{"TextAfterThePart", With({"spice"}, {"--r1", "13 x", "--r2", "1k", "--r3", "1k", "--c1", "1n", "--c2", "1n"}),
                 End::Usage, "--r1: cannot read \"13 x\""},
        BadInput{"UnitAfterTheGbw", With(With({"response"}, LowPassParts), {"--gbw", "1MHz"}), End::Usage,
                 "--gbw: cannot read \"1MHz\""},
        BadInput{"SweepBeyondTheDoubleRange",
                 With(With({"spice"}, LowPassParts), {"--from", "1e-300", "--to", "1e300", "--per-decade", "1"}), End::Usage,
                 "--from and --to must lie within 12 decades of fo (9.97007e-10 to 9.97007e+14 Hz here)"},
        BadInput{"SweepTwelveDecadesAndABitAbove", With(With({"response"}, LowPassParts), {"--to", "9.98e14"}), End::Usage,
                 "--from and --to must lie within 12 decades of fo (9.97007e-10 to 9.97007e+14 Hz here)"},
        BadInput{"PoleCapacitanceBeyondTheDoubleRange", With(With({"spice"}, LowPassParts), {"--gbw", "8e-310"}),
                 End::Fault, "Floating point overflow"},
        BadInput{"ZeroPart", With({"response", "--hpf"}, {"--c1", "1n", "--c2", "0", "--c3", "1n", "--r1", "1k", "--r2", "1k"}),
                 End::Usage, "--c2 must be positive"},
        BadInput{"NegativePart", With({"response"}, {"--r1", "-1k", "--r2", "1k", "--r3", "1k", "--c1", "1n", "--c2", "1n"}),
                 End::Usage, "--r1 must be positive"},
        BadInput{"PartOfTheOtherForm", With(With({"spice"}, LowPassParts), {"--c3", "1n"}), End::Usage,
                 "--c3 is not part of the low-pass form"},
        BadInput{"FromNotBelowTo", With(With({"response"}, LowPassParts), {"--from", "1k", "--to", "1k"}), End::Usage,
                 "--from must be below --to"},
        BadInput{"FromAboveDefaultTo", With(With({"response"}, LowPassParts), {"--from", "1G"}), End::Usage,
                 "--from must be below --to (default 100*fo)"},
        BadInput{"ToNotPositive", With(With({"response"}, LowPassParts), {"--to", "0"}), End::Usage,
                 "--to must be positive"},
        BadInput{"OnePoint", With(With({"response"}, LowPassParts), {"--points", "1"}), End::Usage,
                 "--points must be a whole number from 2 to 100000"},
        BadInput{"PointsNotANumber", With(With({"response"}, LowPassParts), {"--points", "4e2"}), End::Usage,
                 "--points must be a whole number from 2 to 100000"},
        BadInput{"PerDecadeTooLarge", With(With({"spice"}, LowPassParts), {"--per-decade", "10001"}), End::Usage,
                 "--per-decade must be a whole number from 1 to 10000"},
        BadInput{"LessThanOneSpicePoint", With(With({"spice"}, LowPassParts), {"--per-decade", "1", "--from", "1k", "--to", "2k"}),
                 End::Usage, "--per-decade times the decades from --from to --to must be at least 1"},
        BadInput{"GbwZero", With(With({"response"}, LowPassParts), {"--gbw", "0"}), End::Usage, "--gbw must be positive"},
        BadInput{"A0One", With(With({"response"}, LowPassParts), {"--gbw", "1M", "--a0", "1"}), End::Usage,
                 "--a0 must be above 1"},
        BadInput{"A0WithoutGbw", With(With({"response"}, LowPassParts), {"--a0", "1e5"}), End::Usage,
                 "--a0 needs --gbw (without it the op-amp is ideal)"},
        BadInput{"CsvAndJson", With(With({"response"}, LowPassParts), {"--csv", "--json"}), End::Usage,
                 "--csv and --json exclude each other"},
        BadInput{"CsvForSpice", With(With({"spice"}, LowPassParts), {"--csv"}), End::Usage,
                 "unknown option for spice: --csv"},
        BadInput{"PointsForSpice", With(With({"spice"}, LowPassParts), {"--points", "3"}), End::Usage,
                 "unknown option for spice: --points"},
        BadInput{"PartsAndDesign", With(With({"response"}, LowPassParts), {"--design"}), End::Usage,
                 "--design and part options exclude each other"},
        BadInput{"DesignThenPart", {"response", "--design", "--fo", "1k", "--r1", "1k"}, End::Usage,
                 "--r1 cannot follow --design: the design gives the parts"},
        BadInput{"ValueForgotten", With({"response", "--gbw"}, LowPassParts), End::Usage, "--gbw needs a value"},
        BadInput{"DesignWarning", {"response", "--design", "--fo", "abc"}, End::Warning, "fo"},
        BadInput{"DesignFault", {"spice", "--design", "--h", "0"}, End::Fault, "Floating point division by zero"},
        BadInput{"BeyondTheDoubleRange", With({"response"}, {"--r1", "1", "--r2", "1", "--r3", "1", "--c1", "1e-300", "--c2", "1e-300"}),
                 End::Fault, "Floating point"}),
    [](const auto& info) { return info.param.name; });

// The same values, to the last digit, as `design --json` reports for the window's initial texts.
TEST(Response, DesignedPartsAreTheDesignCommandsRoundedParts) {
    const AnalysisRun run = RunCommandLine({"response", "--design", "--json", "--points", "2"});
    ASSERT_EQ(run.end, ExitCode::Ok) << run.message;
    EXPECT_NE(run.out.find(R"("parts":{"R1":13000,"R2":13000,"R3":18000,"C1":3.2999999999998886e-08,"C2":3.2999999999998732e-09,"C3":null})"),
              std::string::npos)
        << run.out;
}

// "a0_limit" follows "gbw_required" in every response object: what the A0 (--a0, or 100000
// for the ideal op-amp) alone does to fo and Q, as relative errors at an infinite GBW.
TEST(Response, JsonGivesWhatTheDcGainAloneDoes) {
    const std::vector<std::string> parts = {"--hpf", "--c1", "1.8n", "--c2", "390p", "--c3", "1.8n", "--r1", "110", "--r2", "560k"};
    const FilterParts values{110, 560e3, 0, 1.8e-9, 390e-12, 1.8e-9};
    struct Run {
        std::vector<std::string> opamp;
        double a0;
        bool gbwRequired;
    };
    for (const Run& r : {Run{{}, 1e5, false}, Run{{"--gbw", "1G", "--a0", "1e6"}, 1e6, true}}) {
        const AnalysisRun run = RunCommandLine(With(With(With({"response"}, parts), r.opamp), {"--json", "--points", "2"}));
        ASSERT_EQ(run.end, End::Ok) << run.message;
        const std::size_t at = run.out.find(R"("gbw_required":)");
        ASSERT_NE(at, std::string::npos) << run.out;
        EXPECT_EQ(run.out.compare(at + 15, 4, "null") != 0, r.gbwRequired) << run.out;
        const std::size_t limitAt = run.out.find(',', at);
        double fo = 0, q = 0;
        ASSERT_EQ(std::sscanf(run.out.c_str() + limitAt, R"(,"a0_limit":{"fo_error":%lf,"q_error":%lf},"sweep":)", &fo, &q), 2)
            << run.out;
        const analysis::PairDeviation limit = analysis::A0Limit(FilterForm::HighPass, values, r.a0);
        EXPECT_EQ(fo, limit.fo);
        EXPECT_EQ(q, limit.Q);
        EXPECT_LT(q, r.gbwRequired ? 0 : -0.01);
    }
}

TEST(Spice, SweepsTwoDecadesEitherSideOfFoByDefault) {
    const AnalysisRun run = RunCommandLine(With({"spice", "--hpf"}, {"--c1", "10n", "--c2", "10n", "--c3", "10n", "--r1", "10k", "--r2", "100k"}));
    ASSERT_EQ(run.end, ExitCode::Ok) << run.message;
    const double fo = 1 / (6.283185307179586 * std::sqrt(10e-9 * 10e-9 * 10e3 * 100e3));
    EXPECT_NE(run.out.find(".ac dec 100 "), std::string::npos);
    const std::size_t at = run.out.find(".ac dec 100 ");
    std::istringstream line(run.out.substr(at + 12));
    double from = 0, to = 0;
    line >> from >> to;
    EXPECT_NEAR(from / (fo / 100), 1, 1e-12);
    EXPECT_NEAR(to / (fo * 100), 1, 1e-12);
}

// An op-amp of any GBW from slow to far beyond any real one: the characteristics stay finite
// and, once the op-amp is fast, equal to the ideal ones: the same at neighbouring
// magnitudes. (Once, from 1e64 on, the −3 dB frequency went missing; from 1e299 on, the
// command faulted.)
TEST(Response, AnyFastOpAmpGivesTheIdealCharacteristics) {
    const auto line = [](const std::string& out, const std::string& key) {
        const std::size_t at = out.find("\n" + key);
        return at == std::string::npos ? std::string() : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    };
    const AnalysisRun ideal = RunCommandLine(With({"response"}, LowPassParts));
    for (int decade = 12; decade <= 307; decade += 5) {
        for (const char* mantissa : {"1", "3"}) {
            const std::string text = std::string(mantissa) + "e" + std::to_string(decade);
            const AnalysisRun run = RunCommandLine(With(With({"response"}, LowPassParts), {"--gbw", text, "--a0", "1e300"}));
            ASSERT_EQ(run.end, ExitCode::Ok) << text << ": " << run.message;
            EXPECT_EQ(line(run.out, "f_3db"), line(ideal.out, "f_3db")) << text;
            EXPECT_EQ(line(run.out, "peak"), line(ideal.out, "peak")) << text;
        }
    }
}

// Text after a number is refused by every command that is not a window's twin, and read as
// the window reads it by design and tf.
TEST(Values, TextAfterTheNumberIsRefusedOutsideTheWindowsTwins) {
    for (const std::vector<std::string>& args :
         {With({"tolerance", "--samples", "10"}, {"--r1", "13 x", "--r2", "1k", "--r3", "1k", "--c1", "1n", "--c2", "1n"}),
          std::vector<std::string>{"search", "--fo", "1k x"}, std::vector<std::string>{"search", "--r-min", "100 ohm"},
          With(With({"response"}, LowPassParts), {"--from", "10Hz"})}) {
        const AnalysisRun run = RunCommandLine(args);
        EXPECT_EQ(run.end, ExitCode::Usage) << args[0] << ": " << run.message;
        EXPECT_NE(run.message.find("--"), std::string::npos) << "the option is named: " << run.message;
    }
    EXPECT_EQ(RunCommandLine({"tf", "--r1", "13 x", "--r2", "1k", "--r3", "1k", "--c1", "1n", "--c2", "1n"}).end, ExitCode::Ok);
    EXPECT_EQ(RunCommandLine({"design", "--fo", "1k x"}).end, ExitCode::Ok);
}

// The statistics of values near the top of the double range stay finite: no "inf" in the
// table, no null in the JSON; where a statistic really leaves the range the command faults
// with the reason.
TEST(Tolerance, StatisticsOfHugeValuesAreFiniteOrAFault) {
    const AnalysisRun json = RunCommandLine({"tolerance", "--r1", "1", "--r2", "1e306", "--r3", "1", "--c1", "1", "--c2", "1",
                                             "--samples", "1000", "--json"});
    ASSERT_EQ(json.end, ExitCode::Ok) << json.message;
    std::string values = json.out;
    values.erase(values.find("\"C3\":null"), 9);  // the part the low-pass form lacks
    EXPECT_EQ(values.find("null"), std::string::npos) << json.out;
    const AnalysisRun table = RunCommandLine({"tolerance", "--r1", "1", "--r2", "1e306", "--r3", "1", "--c1", "1", "--c2", "1",
                                              "--samples", "1000"});
    ASSERT_EQ(table.end, ExitCode::Ok);
    EXPECT_EQ(table.out.find("inf"), std::string::npos) << table.out;
    const AnalysisRun beyond = RunCommandLine({"tolerance", "--r1", "1", "--r2", "1.79e308", "--r3", "1", "--c1", "1", "--c2", "1",
                                               "--samples", "1000"});
    EXPECT_EQ(beyond.end, ExitCode::Fault);
    EXPECT_TRUE(beyond.out.empty());
    EXPECT_NE(beyond.message.find("overflow"), std::string::npos) << beyond.message;
}

}  // namespace
}  // namespace velmora::cli
