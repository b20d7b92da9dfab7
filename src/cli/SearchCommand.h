#pragma once

#include "cli/Command.h"

namespace velmora::cli {

// The best sets of standard values for a request, ranked, beside the design command's set.
const Command& SearchCommand();

}  // namespace velmora::cli
