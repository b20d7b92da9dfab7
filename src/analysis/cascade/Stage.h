#pragma once

#include "analysis/cascade/Approximation.h"
#include "filter/FilterParts.h"

namespace velmora::cascade {

// One stage of a chain: a second-order MFB stage of the main window's form (its parts and
// formulas), or the first-order inverting stage (FirstOrderStage.h).
struct Stage {
    SectionKind kind = SectionKind::SecondOrder;
    FilterForm form = FilterForm::LowPass;
    SecondOrder target;    // f0 in hertz, Q, H; Q is 0 for a first-order stage, which has none
    FilterParts parts;     // ohms and farads; the slots the stage does not use are 0
    SecondOrder achieved;  // what the parts give by the named formulas (ideal op-amp)
    // The largest of the relative f0, Q (second-order only) and H errors, |x/x_target − 1|.
    double error = 0;
};

}  // namespace velmora::cascade
