#pragma once

#include <string>
#include <vector>

#include "analysis/Response.h"

namespace velmora::analysis {

// A sweep as CSV: the header f_hz,gain_db,phase_deg,group_delay_s, then one line per point,
// each number in the shortest text that reads back as the same double. The command line's
// `response --csv` and the characteristics window's export both write this.
std::string SweepCsv(const std::vector<SweepPoint>& sweep);

}  // namespace velmora::analysis
