#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/cascade/Approximation.h"
#include "analysis/cascade/CascadeProblem.h"
#include "analysis/cascade/CascadeRequest.h"
#include "analysis/cascade/Stage.h"

namespace velmora::cascade {

// Stages over this Q cannot be built as MFB stages with sane parts (the spread of the low-pass
// C1/C2 ≥ 4Q²(1+H), of the high-pass R2/R1, grows past 1600(1+H)); a chain that needs one is
// refused. Over WarnStageQ the chain is designed with a warning.
inline constexpr double MaxStageQ = 20;
inline constexpr double WarnStageQ = 10;

// A stage whose Q is over WarnStageQ: the least part spread 4Q²(1+H) its form needs.
struct StageWarning {
    int stage;  // 1-based chain position
    double Q;
    double spread;
    std::string message;
};

// What band limits led to: the band limits and the attenuation at fs reached by the
// chosen order (by the highest order offered when none met it).
struct BandLimitsOutcome {
    BandLimits bands;
    double attenuationAtFsDb = 0;
};

// A designed chain. When `problem` is set the chain could not be designed: `stages` is empty,
// and the fields before it hold what was settled before the problem arose (the order chosen,
// or the highest tried, and the band limits's outcome when it came from one).
struct CascadeDesign {
    FilterForm form = FilterForm::LowPass;
    Approximation approximation;  // the order and ripple in use (the ripple counts for Chebyshev only)
    double fc = 0;                // the cut-off in the approximation's sense, hertz
    double gain = 1;              // the total pass-band gain H, the product of the stages' targets
    std::optional<BandLimitsOutcome> bands;
    std::vector<Stage> stages;  // in chain order, input first
    // Every stage inverts: +1 for an even number of stages, −1 for an odd one.
    int sign = 1;
    std::vector<StageWarning> warnings;
    std::optional<CascadeProblem> problem;
    std::int32_t seriesR = 0;  // the series the parts come from (0: not rounded)
    std::int32_t seriesC = 0;
};

// Designs the chain: the normalised sections of the approximation, scaled to fc (the high-pass
// by s → ωc/s: each section keeps its Q and its f0 becomes fc²/f0 of the low-pass), ordered by
// Q, given their share of the gain, and built from standard values. Never throws for any
// request: what cannot be built comes back as a problem.
CascadeDesign DesignCascade(const CascadeRequest& request);

}  // namespace velmora::cascade
