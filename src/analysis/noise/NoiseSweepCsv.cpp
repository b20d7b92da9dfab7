#include "analysis/noise/NoiseSweepCsv.h"

#include <charconv>

namespace velmora::analysis {

namespace {

void AppendNumber(std::string& out, double value) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string NoiseSweepCsv(FilterForm form, const NoiseSweep& sweep) {
    std::string csv = "f_hz,output_density,input_density";
    for (const NoiseContributor c : NoiseContributors(form)) {
        csv.push_back(',');
        csv.append(NoiseContributorName(c));
    }
    csv.push_back('\n');
    for (std::size_t k = 0; k < sweep.f_hz.size(); ++k) {
        AppendNumber(csv, sweep.f_hz[k]);
        csv.push_back(',');
        AppendNumber(csv, sweep.output[k]);
        csv.push_back(',');
        AppendNumber(csv, sweep.input[k]);
        for (const NoiseContributor c : NoiseContributors(form)) {
            csv.push_back(',');
            AppendNumber(csv, sweep.perSource[ContributorIndex(c)][k]);
        }
        csv.push_back('\n');
    }
    return csv;
}

}  // namespace velmora::analysis
