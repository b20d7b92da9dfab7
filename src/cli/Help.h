#pragma once

#include <string>

#include "cli/Command.h"

namespace velmora::cli {

// velmora-cli --help: the commands with their summaries and what holds for all of them.
std::string ProgramHelp();

// COMMAND --help: the command's synopsis and what it does.
std::string CommandHelp(const Command& command);

// The synopsis block shown after a usage error: "Usage:" and the lines of the command's
// group; none given, the calculator's own commands.
std::string UsageBlock(UsageGroup group = UsageGroup::Calculator);

}  // namespace velmora::cli
