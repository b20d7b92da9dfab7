#include "analysis/cascade/ChainSweep.h"

#include <cmath>

namespace velmora::cascade {

ChainSweep SweepChain(const std::vector<analysis::TransferFunction>& stages, double f1, double f2, int points) {
    ChainSweep result;
    result.stageGainDb.reserve(stages.size());
    for (const analysis::TransferFunction& tf : stages) {
        const std::vector<analysis::SweepPoint> stage = analysis::Sweep(tf, f1, f2, points);
        std::vector<double> gain(stage.size());
        if (result.chain.empty()) {
            result.chain = stage;
        } else {
            for (std::size_t i = 0; i < stage.size(); ++i) {
                result.chain[i].gain_db += stage[i].gain_db;
                result.chain[i].phase_deg += stage[i].phase_deg;
                result.chain[i].group_delay_s += stage[i].group_delay_s;
            }
        }
        for (std::size_t i = 0; i < stage.size(); ++i) gain[i] = result.chain[i].gain_db;
        result.stageGainDb.push_back(std::move(gain));
    }
    const double turns = std::ceil((result.chain.front().phase_deg - 180) / 360);
    if (turns != 0) {
        for (analysis::SweepPoint& p : result.chain) p.phase_deg -= 360 * turns;
    }
    return result;
}

}  // namespace velmora::cascade
