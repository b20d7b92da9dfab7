#include "analysis/SweepCsv.h"

#include <charconv>

namespace velmora::analysis {

namespace {

void AppendNumber(std::string& out, double value) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string SweepCsv(const std::vector<SweepPoint>& sweep) {
    std::string csv = "f_hz,gain_db,phase_deg,group_delay_s\n";
    for (const SweepPoint& p : sweep) {
        AppendNumber(csv, p.f_hz);
        csv.push_back(',');
        AppendNumber(csv, p.gain_db);
        csv.push_back(',');
        AppendNumber(csv, p.phase_deg);
        csv.push_back(',');
        AppendNumber(csv, p.group_delay_s);
        csv.push_back('\n');
    }
    return csv;
}

}  // namespace velmora::analysis
