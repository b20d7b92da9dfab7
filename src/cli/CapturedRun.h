#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/ExitCode.h"

namespace velmora::cli {

// A run of velmora-cli inside the process, its streams held in memory: for tests, fuzzers and
// benchmarks that check what a script would see.
struct CapturedRun {
    ExitCode code;
    std::string out;
    std::string err;
};
CapturedRun RunCaptured(const std::vector<std::string>& args, std::string_view input = {});

}  // namespace velmora::cli
