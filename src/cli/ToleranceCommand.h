#pragma once

#include "cli/Command.h"

namespace velmora::cli {

// Sensitivities, the 2^5 corners and a Monte Carlo run of a set of parts.
const Command& ToleranceCommand();

}  // namespace velmora::cli
