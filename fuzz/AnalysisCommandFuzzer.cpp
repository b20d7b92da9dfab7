// The analysis commands of velmora-cli (response, spice, tolerance, search) on arbitrary
// option texts: a result with no NaN or infinity in it, a warning or fault from the design,
// or a usage error with its message; never a crash or a hang.
//
// Input: one byte choosing the command (bits 0-1: response, spice, tolerance, search), then
// the arguments after it, separated by NUL bytes. Monte Carlo runs are held to 200 samples
// so that a run stays short.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CommandLine.h"
#include "cli/RunAnalysis.h"
#include "cli/SearchCommand.h"
#include "cli/ToleranceCommand.h"

namespace {

using namespace velmora::cli;

bool Finite(const std::string& out) {
    return out.find("nan") == std::string::npos && out.find("inf") == std::string::npos;
}

void CheckResponseOrSpice(const std::vector<std::string>& args) {
    const Invocation invocation = ParseCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&invocation)) {
        if (error->why.empty()) std::abort();
        return;
    }
    const AnalysisRun run = RunAnalysis(std::get<RunAnalysisMode>(invocation).options);
    if (run.end == AnalysisRun::End::Ok) {
        if (run.out.empty() || !run.message.empty() || !Finite(run.out)) std::abort();
    } else if (run.message.empty() || !run.out.empty()) {
        std::abort();
    }
}

void CheckToleranceOrSearch(std::vector<std::string> args) {
    const bool search = args[0] == "search";
    if (!search) {
        args.emplace_back("--samples");
        args.emplace_back("200");
    }
    std::string out, err;
    const int status = search ? RunSearchCommand(args, out, err) : RunToleranceCommand(args, out, err);
    if (status == 0) {
        if (out.empty() || !err.empty() || !Finite(out)) std::abort();
        if (out.front() == '{' && !nlohmann::json::accept(out)) std::abort();
    } else if ((status != 2 && status != 3 && status != 64) || !out.empty() || err.empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const commands[] = {"response", "spice", "tolerance", "search"};
    std::vector<std::string> args = {commands[data[0] & 3]};
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    if ((data[0] & 2) == 0) {
        CheckResponseOrSpice(args);
    } else {
        CheckToleranceOrSearch(args);
    }
    return 0;
}
