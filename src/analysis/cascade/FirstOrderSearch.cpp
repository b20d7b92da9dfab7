#include "analysis/cascade/FirstOrderSearch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/cascade/FirstOrderStage.h"
#include "numeric/Real.h"

namespace velmora::cascade {

namespace {

// The members next to x: the largest at most x and the smallest at least x, those that exist.
std::vector<double> Neighbours(const std::vector<double>& members, double x) {
    const auto above = std::lower_bound(members.begin(), members.end(), x);
    std::vector<double> near;
    if (above != members.begin()) near.push_back(*(above - 1));
    if (above != members.end()) near.push_back(*above);
    return near;
}

analysis::SearchHit Assess(const FirstOrderRequest& request, const FilterParts& parts) {
    analysis::SearchHit hit;
    hit.parts = parts;
    hit.achieved = {FirstOrderFrequency(request.form, parts), 0, FirstOrderGain(parts)};
    hit.errFo = std::fabs(hit.achieved.fo / request.f0 - 1);
    hit.errH = std::fabs(hit.achieved.H / request.H - 1);
    hit.err = std::max(hit.errFo, hit.errH);
    hit.second = std::min(hit.errFo, hit.errH);  // the third error, Q's, is 0
    const double logZref = std::log10(request.zref);
    hit.zdist = (std::fabs(std::log10(parts.R1) - logZref) + std::fabs(std::log10(parts.R2) - logZref)) / 2;
    return hit;
}

}  // namespace

std::optional<analysis::SearchHit> FindFirstOrderParts(const analysis::StandardValueSearch& search,
                                                       const FirstOrderRequest& request) {
    const std::vector<double> resistors = search.Resistors();
    const std::vector<double> capacitors = search.Capacitors();
    const bool lowPass = request.form == FilterForm::LowPass;
    std::optional<analysis::SearchHit> best;
    // `setting` is the resistor in f0 (low-pass R2, high-pass R1); the other follows from H.
    for (const double setting : resistors) {
        const double idealC1 = 1 / (TwoPi * request.f0 * setting);
        const double idealOther = lowPass ? setting / request.H : setting * request.H;
        for (const double c1 : Neighbours(capacitors, idealC1)) {
            for (const double other : Neighbours(resistors, idealOther)) {
                FilterParts parts;
                parts.C1 = c1;
                parts.R1 = lowPass ? other : setting;
                parts.R2 = lowPass ? setting : other;
                try {
                    const analysis::SearchHit hit = Assess(request, parts);
                    if (hit.err <= analysis::MaxListedError && (!best || analysis::RanksBefore(hit, *best))) best = hit;
                } catch (const ArithmeticFault&) {
                    // a set whose analysis faults is left out, as the search leaves it out
                }
            }
        }
    }
    return best;
}

}  // namespace velmora::cascade
