#pragma once

#include "cli/Command.h"

namespace velmora::cli {

// The window's own commands: design (定数計算) and tf (伝達関数) run once each in a fresh
// window; batch runs one JSON request per line.
const Command& DesignCommand();
const Command& TransferCommand();
const Command& BatchCommand();

}  // namespace velmora::cli
