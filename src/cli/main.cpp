// velmora-cli: the calculator's commands for scripts and batch use, without a display.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Version.h"
#include "cli/BatchRequest.h"
#include "cli/CommandLine.h"
#include "cli/JsonResult.h"
#include "cli/RunAnalysis.h"
#include "notation/Utf16.h"

namespace {

using namespace velmora;
using namespace velmora::cli;

constexpr int ExitOk = 0;
constexpr int ExitWarning = 2;
constexpr int ExitFault = 3;
constexpr int ExitUsage = 64;

int ExitStatus(CommandOutcome outcome) {
    switch (outcome) {
    case CommandOutcome::Ok:
        return ExitOk;
    case CommandOutcome::Warning:
        return ExitWarning;
    case CommandOutcome::Fault:
        return ExitFault;
    }
    return ExitFault;
}

std::string WithLineEnds(std::u16string_view report, bool crlf) {
    std::string text = ToUtf8(report);
    if (crlf) return text;
    std::string lf;
    lf.reserve(text.size());
    for (const char c : text) {
        if (c != '\r') lf.push_back(c);
    }
    return lf;
}

int RunOne(const RunSingle& run) {
    const CliResult result = RunRequest(run.request);
    if (run.json) {
        std::string line;
        AppendJsonResult(line, run.request, result);
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
    } else if (result.outcome == CommandOutcome::Ok) {
        const std::string text = WithLineEnds(result.report, run.crlf);
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        const std::string message = ToUtf8(result.message) + "\n";
        std::fwrite(message.data(), 1, message.size(), stderr);
    }
    return ExitStatus(result.outcome);
}

int RunAnalysisCommand(const AnalysisOptions& options) {
    const AnalysisRun run = RunAnalysis(options);
    switch (run.end) {
    case AnalysisRun::End::Ok:
        std::fwrite(run.out.data(), 1, run.out.size(), stdout);
        return ExitOk;
    case AnalysisRun::End::Usage:
        std::fprintf(stderr, "velmora-cli: %s\n%s", run.message.c_str(), AnalysisUsage().c_str());
        return ExitUsage;
    case AnalysisRun::End::Warning:
    case AnalysisRun::End::Fault:
        std::fprintf(stderr, "%s\n", run.message.c_str());
        return run.end == AnalysisRun::End::Warning ? ExitWarning : ExitFault;
    }
    return ExitFault;
}

}  // namespace

int main(int argc, char** argv) {
    // Numbers are read and written with the user's decimal separator, as in the window.
    std::setlocale(LC_ALL, "");
    const Invocation invocation = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<UsageError>(&invocation)) {
        std::fprintf(stderr, "velmora-cli: %s\n%s", error->why.c_str(), error->usage.c_str());
        return ExitUsage;
    }
    if (std::holds_alternative<ShowHelp>(invocation)) {
        std::fputs(UsageText, stdout);
        std::fputs(HelpText, stdout);
        std::fputs(AnalysisHelp().c_str(), stdout);
        return ExitOk;
    }
    if (std::holds_alternative<ShowVersion>(invocation)) {
        std::printf("velmora-cli %s\n", version::Text);
        return ExitOk;
    }
    if (std::holds_alternative<RunBatchMode>(invocation)) {
        std::ios::sync_with_stdio(false);
        RunBatch(std::cin, std::cout);
        return ExitOk;
    }
    if (const auto* analysis = std::get_if<RunAnalysisMode>(&invocation)) return RunAnalysisCommand(analysis->options);
    return RunOne(std::get<RunSingle>(invocation));
}
