#include "analysis/cascade/ChainSweepCsv.h"

#include <charconv>

namespace velmora::cascade {

std::string ChainSweepCsv(const std::vector<ChainPoint>& sweep) {
    std::string csv = "f_hz,gain_db,target_gain_db,phase_deg,group_delay_s\n";
    for (const ChainPoint& p : sweep) {
        for (const double value : {p.f_hz, p.gain_db, p.target_gain_db, p.phase_deg, p.group_delay_s}) {
            char digits[32];
            csv.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
            csv.push_back(',');
        }
        csv.back() = '\n';
    }
    return csv;
}

}  // namespace velmora::cascade
