#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"

namespace velmora::cli {

// velmora-cli on the arguments after the program's name: finds the command, reads its
// options and runs it, writing its output to streams.out and its messages to streams.err.
// Returns the exit status. Output that fails to be written ends the run with ExitCode::Io.
ExitCode RunCommandLine(const std::vector<std::string>& args, const Streams& streams);

}  // namespace velmora::cli
