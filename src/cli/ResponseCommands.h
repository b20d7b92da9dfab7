#pragma once

#include "cli/Command.h"

namespace velmora::cli {

// The analysis of a set of parts: the frequency response and its characteristics
// (response), and the SPICE netlist of the circuit (spice).
const Command& ResponseCommand();
const Command& SpiceCommand();

}  // namespace velmora::cli
