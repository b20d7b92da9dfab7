// The response and spice commands of velmora-cli on arbitrary option texts: a result with no
// NaN or infinity in it, a warning or fault from the design, or a usage error with its
// message; never a crash or a hang.
//
// Input: one byte choosing the command (bit 0: spice), then the arguments after it,
// separated by NUL bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/RunAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora::cli;
    if (size == 0) return 0;
    std::vector<std::string> args = {(data[0] & 1) != 0 ? "spice" : "response"};
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    const Invocation invocation = ParseCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&invocation)) {
        if (error->why.empty()) std::abort();
        return 0;
    }
    const AnalysisRun run = RunAnalysis(std::get<RunAnalysisMode>(invocation).options);
    if (run.end == AnalysisRun::End::Ok) {
        if (run.out.empty() || !run.message.empty()) std::abort();
        if (run.out.find("nan") != std::string::npos || run.out.find("inf") != std::string::npos) std::abort();
    } else if (run.message.empty() || !run.out.empty()) {
        std::abort();
    }
    return 0;
}
