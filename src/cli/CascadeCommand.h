#pragma once

#include "cli/Command.h"

namespace velmora::cli {

// A higher-order filter as a chain of op-amp stages (velmora_cascade): the stages and their
// parts, the realised response against the target, the sweep as CSV, or the chain's netlist.
const Command& CascadeCommand();

}  // namespace velmora::cli
