#pragma once

#include "cli/Command.h"

namespace velmora::cli {

// The noise of a set of parts: each source's and the total output density over a sweep, and
// the RMS over a band at the output and referred to the input, with each source's share.
const Command& NoiseCommand();

}  // namespace velmora::cli
