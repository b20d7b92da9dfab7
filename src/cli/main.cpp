// velmora-cli: the calculator's commands for scripts and batch use, without a display.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Version.h"
#include "cli/BatchRequest.h"
#include "cli/CommandLine.h"
#include "cli/JsonResult.h"
#include "cli/RunAnalysis.h"
#include "cli/SearchCommand.h"
#include "cli/ToleranceCommand.h"
#include "cli/ToleranceSearchOptions.h"
#include "cli/WriteAll.h"
#include "notation/Utf16.h"

namespace {

using namespace velmora;
using namespace velmora::cli;

constexpr int ExitOk = 0;
constexpr int ExitWarning = 2;
constexpr int ExitFault = 3;
constexpr int ExitUsage = 64;
constexpr int ExitIo = 74;  // sysexits' EX_IOERR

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

int IoFailure(const char* what, int error) {
    std::fprintf(stderr, "velmora-cli: cannot %s: %s\n", what, std::strerror(error != 0 ? error : EIO));
    return ExitIo;
}

int WriteFailure() { return IoFailure("write standard output", errno); }

int RunOne(const RunSingle& run) {
    const CliResult result = RunRequest(run.request);
    if (run.json) {
        std::string line;
        AppendJsonResult(line, run.request, result);
        line.push_back('\n');
        if (!WriteAll(stdout, line)) return WriteFailure();
    } else if (result.outcome == CommandOutcome::Ok) {
        if (!WriteAll(stdout, WithLineEnds(result.report, run.crlf))) return WriteFailure();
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
        return WriteAll(stdout, run.out) ? ExitOk : WriteFailure();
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

int RunBatchLines(std::FILE* in, std::FILE* out) {
    const BatchEnd end = RunBatch(in, out);
    switch (end.failure) {
    case BatchEnd::Failure::None:
        return ExitOk;
    case BatchEnd::Failure::Read:
        return IoFailure("read standard input", end.error);
    case BatchEnd::Failure::Write:
        return IoFailure("write standard output", end.error);
    }
    return ExitIo;
}

bool IsToleranceOrSearch(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "tolerance" || args[0] == "search");
}

int RunToleranceOrSearch(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!IsValidUtf8(args[i])) {
            std::fprintf(stderr, "velmora-cli: argument %zu is not valid UTF-8\n%s", i + 1, ToleranceSearchUsage().c_str());
            return ExitUsage;
        }
    }
    std::string out, err;
    const int status = (args[0] == "tolerance" ? RunToleranceCommand : RunSearchCommand)(args, out, err);
    if (!err.empty()) {
        std::fprintf(stderr, "velmora-cli: %s\n%s", err.c_str(), status == ExitUsage ? ToleranceSearchUsage().c_str() : "");
    }
    return WriteAll(stdout, out) ? status : WriteFailure();
}

int Run(const Invocation& invocation) {
    if (const auto* error = std::get_if<UsageError>(&invocation)) {
        std::fprintf(stderr, "velmora-cli: %s\n%s", error->why.c_str(), error->usage.c_str());
        return ExitUsage;
    }
    if (std::holds_alternative<ShowHelp>(invocation)) {
        return WriteAll(stdout, std::string(UsageText) + HelpText + AnalysisHelp() + ToleranceSearchHelp()) ? ExitOk : WriteFailure();
    }
    if (std::holds_alternative<ShowVersion>(invocation)) {
        return WriteAll(stdout, std::string("velmora-cli ") + version::Text + "\n") ? ExitOk : WriteFailure();
    }
    if (std::holds_alternative<RunBatchMode>(invocation)) return RunBatchLines(stdin, stdout);
    if (const auto* analysis = std::get_if<RunAnalysisMode>(&invocation)) return RunAnalysisCommand(analysis->options);
    return RunOne(std::get<RunSingle>(invocation));
}

// Buffered output may fail as late as the flush or the close; then the run has not delivered
// its result, whatever it computed.
int Delivered(int status) {
    if (status == ExitIo) return status;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return WriteFailure();
    // EBADF here means standard output was closed from the start and nothing was written.
    if (std::fclose(stdout) != 0 && errno != EBADF) return WriteFailure();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The C locale throughout: numbers on the command line and in batch files have the decimal
    // point "." whatever the user's locale, so a script means the same on every machine. (The
    // window follows the user's locale.)
    std::setlocale(LC_ALL, "C");
    // Beyond a file-size limit a write then fails and is reported, instead of the signal
    // ending the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsToleranceOrSearch(args)) return Delivered(RunToleranceOrSearch(args));
    return Delivered(Run(ParseCommandLine(args)));
}
