#pragma once

#include <span>
#include <string_view>

#include "cli/Command.h"

namespace velmora::cli {

// Every command of velmora-cli, in the order --help lists them.
std::span<const Command* const> Commands();

// The command of that name, or none.
const Command* FindCommand(std::string_view name);

// The command whose name is nearest a mistyped one (at most two letters added, dropped,
// changed or swapped), or none.
const Command* NearestCommand(std::string_view name);

}  // namespace velmora::cli
