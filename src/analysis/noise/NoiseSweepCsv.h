#pragma once

#include <string>

#include "analysis/noise/NoiseSweep.h"

namespace velmora::analysis {

// A noise sweep as CSV: the header f_hz,output_density,input_density and then one column per
// source of the form by its name (R1,R2,R3,en,in for the low-pass), densities in V/√Hz;
// one line per point, each number in the shortest text that reads back as the same double.
std::string NoiseSweepCsv(FilterForm form, const NoiseSweep& sweep);

}  // namespace velmora::analysis
