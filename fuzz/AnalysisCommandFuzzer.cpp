// The analysis commands of velmora-cli (response, spice, tolerance, search, noise, cascade) on
// arbitrary option texts: a result with no NaN or infinity in it, a warning or fault from the
// design (or a noise band that diverges, or a chain that cannot be built), or a usage error
// with its message; never a crash or a hang.
//
// Input: one byte choosing the command (its value modulo 6: response, spice, tolerance,
// search, noise, cascade), then the arguments after it, separated by NUL bytes. Monte Carlo
// runs are held to 200 samples and searched chains to E24/E12 so that a run stays short.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CapturedRun.h"

namespace {

using namespace velmora::cli;

// A non-finite number as the streams and printf write it ("inf", "-nan", "INF"): the word on
// its own, so that words holding those letters ("infinite", "dominant") are not taken for one.
bool Finite(const std::string& out) {
    static const std::regex nonFinite("(^|[^A-Za-z])(inf|nan)([^A-Za-z]|$)", std::regex::icase);
    return !std::regex_search(out, nonFinite);
}

// What cascade says beside a result: one warning a line, of a stage over Q 10.
bool OnlyWarnings(const std::string& err) {
    constexpr std::string_view Warning = "velmora-cli: warning: ";
    for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
        if (err.compare(at, Warning.size(), Warning) != 0 || err.find('\n', at) == std::string::npos) return false;
    }
    return true;
}

// Whatever the arguments: results are finite and, as JSON, valid; a failure has its status
// and a message and no result; a command's --json output is one valid JSON text.
void Check(std::vector<std::string> args) {
    if (args[0] == "tolerance") {
        args.emplace_back("--samples");
        args.emplace_back("200");
    }
    if (args[0] == "cascade" && std::find(args.begin(), args.end(), "--no-search") == args.end()) {
        // A chain runs a search per stage, and with finer series each may spend the search's
        // whole step budget, seconds under the sanitizers; the search's own inputs cover those.
        for (const char* option : {"--er", "24", "--ec", "12"}) args.emplace_back(option);
    }
    const CapturedRun run = RunCaptured(args);
    // --help anywhere prints the command's help, whose words are no numbers.
    const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
    const bool warned = args[0] == "cascade" && OnlyWarnings(run.err);
    switch (run.code) {
    case ExitCode::Ok:
        if (run.out.empty() || !(run.err.empty() || warned) || (!help && !Finite(run.out))) std::abort();
        if (run.out.front() == '{' && !nlohmann::json::accept(run.out)) std::abort();
        break;
    case ExitCode::Warning:
    case ExitCode::Fault:
    case ExitCode::Usage:
        if (!run.out.empty() || run.err.empty()) std::abort();
        break;
    case ExitCode::Io:
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const commands[] = {"response", "spice", "tolerance", "search", "noise", "cascade"};
    std::vector<std::string> args = {commands[data[0] % std::size(commands)]};
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    Check(args);
    return 0;
}
