#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "cli/BatchRequest.h"
#include "LargestAllocation.h"
#include "ScriptedStreams.h"

namespace velmora::cli {
namespace {

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// `levels` arrays, one inside the other.
std::string NestedArrays(std::size_t levels) { return Repeat("[", levels) + Repeat("]", levels); }

struct RejectedLine {
    std::string name;
    std::string line;
    std::string why;
};

void PrintTo(const RejectedLine& c, std::ostream* os) { *os << c.name; }

class ParseBatchLineRejects : public testing::TestWithParam<RejectedLine> {};

TEST_P(ParseBatchLineRejects, WithItsReason) {
    const BatchLine parsed = ParseBatchLine(GetParam().line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), GetParam().why);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseBatchLineRejects,
    testing::Values(
        // The JSON reader alone would stop at the NUL and accept what came before.
        RejectedLine{"NulAfterTheObject", "{\"command\":\"design\"}\0garbage"s, "not valid JSON"},
        RejectedLine{"NulInsideAString", "{\"command\":\"des\0ign\"}"s, "not valid JSON"},
        // Quoting such a value in the message used to recurse once per level.
        RejectedLine{"CommandNested65000Deep", "{\"command\":" + NestedArrays(65000) + "}", "nested too deeply"},
        RejectedLine{"FormNested65000Deep", "{\"command\":\"design\",\"form\":" + Repeat("{\"a\":", 65000) + "1" +
                                                Repeat("}", 65000) + "}",
                     "nested too deeply"},
        RejectedLine{"TopLevelNested200000Deep", NestedArrays(200000), "nested too deeply"},
        RejectedLine{"DeepestNestingAllowed", "{\"command\":" + NestedArrays(MaxBatchNesting) + "}",
                     "unknown command: " + NestedArrays(MaxBatchNesting)},
        RejectedLine{"OneLevelTooDeep", "{\"command\":" + NestedArrays(MaxBatchNesting + 1) + "}", "nested too deeply"},
        // Not JSON at all comes first, however deep the line goes.
        RejectedLine{"UnclosedDeepNesting", Repeat("[", 100000), "not valid JSON"}),
    [](const testing::TestParamInfo<RejectedLine>& info) { return info.param.name; });

struct BatchRun {
    BatchEnd end;
    std::vector<nlohmann::json> results;  // one per output line
    std::size_t bytesRead = 0;
};

BatchRun RunOn(ScriptedInput& input, LimitedOutput& output) {
    std::FILE* in = input.Open();
    std::FILE* out = output.Open();
    BatchRun run;
    run.end = RunBatch(in, out);
    std::fclose(in);
    std::fclose(out);
    run.bytesRead = input.BytesRead();
    const std::string& text = output.Written();
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) break;
        run.results.push_back(nlohmann::json::parse(text.substr(begin, end - begin)));
        begin = end + 1;
    }
    return run;
}

BatchRun RunOn(std::string input) {
    ScriptedInput in(std::move(input));
    LimitedOutput out;
    return RunOn(in, out);
}

const std::string Design = R"({"command":"design"})";
const nlohmann::json TooLong = {{"outcome", "error"}, {"message", "line too long"}};

std::string PaddedTo(std::size_t bytes, std::string line) {
    line.resize(bytes, ' ');
    return line;
}

TEST(RunBatch, LineOfTheLimitIsReadOneByteMoreIsTooLongAndTheRunGoesOn) {
    const BatchRun run = RunOn(PaddedTo(MaxBatchLineBytes, Design) + "\n" +
                               PaddedTo(MaxBatchLineBytes + 1, Design) + "\n" + Design + "\n");
    EXPECT_EQ(run.end.failure, BatchEnd::Failure::None);
    ASSERT_EQ(run.results.size(), 3u);
    EXPECT_EQ(run.results[0]["outcome"], "ok");
    EXPECT_EQ(run.results[1], TooLong);
    EXPECT_EQ(run.results[2]["outcome"], "ok");
}

TEST(RunBatch, HundredMegabyteLineIsNeverHeldWhole) {
    LongLineInput input(100'000'000, "\n" + Design + "\n");
    LimitedOutput output;
    std::FILE* in = input.Open();
    std::FILE* out = output.Open();
    ResetLargestAllocation();
    const BatchEnd end = RunBatch(in, out);
    const std::size_t largest = LargestAllocation();
    std::fclose(in);
    std::fclose(out);
    EXPECT_EQ(end.failure, BatchEnd::Failure::None);
    EXPECT_LE(largest, 2 * MaxBatchLineBytes);
    EXPECT_EQ(output.Written().substr(0, output.Written().find('\n')), R"({"outcome":"error","message":"line too long"})");
    EXPECT_EQ(std::count(output.Written().begin(), output.Written().end(), '\n'), 2);
}

TEST(RunBatch, OverlongLastLineWithoutLineEndIsTooLong) {
    const BatchRun run = RunOn(Design + "\n" + Repeat("x", 3 * MaxBatchLineBytes));
    ASSERT_EQ(run.results.size(), 2u);
    EXPECT_EQ(run.results[1], TooLong);
}

TEST(RunBatch, OverlongBlankLineIsSkippedLikeAnyBlankLine) {
    const BatchRun run = RunOn(Repeat(" \t", MaxBatchLineBytes) + "\n" + Design + "\n");
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.results[0]["outcome"], "ok");
}

TEST(RunBatch, DeeplyNestedLineGetsItsErrorAndTheRunGoesOn) {
    const BatchRun run = RunOn(Design + "\n{\"command\":" + NestedArrays(65000) + "}\n" + Design + "\n");
    ASSERT_EQ(run.results.size(), 3u);
    EXPECT_EQ(run.results[1]["message"], "nested too deeply");
    EXPECT_EQ(run.results[2]["outcome"], "ok");
}

TEST(RunBatch, FailedReadIsReportedAndTheResultsBeforeItAreKept) {
    ScriptedInput input(Design + "\n" + Design + "\n{\"command\":", EIO);
    LimitedOutput output;
    const BatchRun run = RunOn(input, output);
    EXPECT_EQ(run.end.failure, BatchEnd::Failure::Read);
    EXPECT_EQ(run.end.error, EIO);
    ASSERT_EQ(run.results.size(), 2u);  // the cut line is not answered
    EXPECT_EQ(run.results[1]["outcome"], "ok");
}

TEST(RunBatch, DirectoryAsInputIsAFailedRead) {
    std::FILE* in = std::fopen(testing::TempDir().c_str(), "r");
    ASSERT_NE(in, nullptr);
    LimitedOutput output;
    std::FILE* out = output.Open();
    const BatchEnd end = RunBatch(in, out);
    std::fclose(in);
    std::fclose(out);
    EXPECT_EQ(end.failure, BatchEnd::Failure::Read);
    EXPECT_EQ(end.error, EISDIR);
}

TEST(RunBatch, FailedWriteStopsTheRunAtOnce) {
    const std::string requests = Repeat(Design + "\n", 20000);
    ScriptedInput input(requests);
    LimitedOutput output(1000, ENOSPC);
    const BatchRun run = RunOn(input, output);
    EXPECT_EQ(run.end.failure, BatchEnd::Failure::Write);
    EXPECT_EQ(run.end.error, ENOSPC);
    EXPECT_LT(run.bytesRead, requests.size() / 2);
}

TEST(RunBatch, FailedFinalFlushIsAFailedWrite) {
    ScriptedInput input(Design + "\n");
    LimitedOutput output(0, EFBIG);
    const BatchRun run = RunOn(input, output);
    EXPECT_EQ(run.end.failure, BatchEnd::Failure::Write);
    EXPECT_EQ(run.end.error, EFBIG);
}

}  // namespace
}  // namespace velmora::cli
