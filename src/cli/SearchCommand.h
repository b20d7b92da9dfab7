#pragma once

#include <string>
#include <vector>

namespace velmora::cli {

// velmora-cli search [--lpf|--hpf] [--fo T --q T --h T --zref T --er T --ec T] [--top N]
//                    [--r-min T --r-max T --c-min T --c-max T] [--json]
// `args` starts with "search". Writes the result to `out` or a message to `err`, and
// returns the exit status.
int RunSearchCommand(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace velmora::cli
