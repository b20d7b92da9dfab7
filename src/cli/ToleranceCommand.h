#pragma once

#include <string>
#include <vector>

namespace velmora::cli {

// velmora-cli tolerance [--lpf|--hpf] PARTS [--tol-r P] [--tol-c P] [--dist uniform|normal]
//                       [--samples N] [--seed N] [--json]
// `args` starts with "tolerance". Writes the result to `out` or a message to `err`, and
// returns the exit status.
int RunToleranceCommand(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace velmora::cli
