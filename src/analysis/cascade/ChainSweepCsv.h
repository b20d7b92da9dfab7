#pragma once

#include <string>
#include <vector>

#include "analysis/cascade/ChainAnalysis.h"

namespace velmora::cascade {

// A chain's sweep as CSV: the header f_hz,gain_db,target_gain_db,phase_deg,group_delay_s,
// then one line per point, each number in the shortest text that reads back as the same
// double. Every value must be finite (ChainAnalysis::nonFinitePoints 0).
std::string ChainSweepCsv(const std::vector<ChainPoint>& sweep);

}  // namespace velmora::cascade
