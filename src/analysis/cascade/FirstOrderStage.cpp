#include "analysis/cascade/FirstOrderStage.h"

#include "numeric/Real.h"

namespace velmora::cascade {

double FirstOrderFrequency(FilterForm form, const FilterParts& parts) {
    const Real R1(parts.R1), R2(parts.R2), C1(parts.C1);
    if (form == FilterForm::LowPass) return Real(1 / (TwoPi * R2 * C1)).value();
    return Real(1 / (TwoPi * R1 * C1)).value();
}

double FirstOrderGain(const FilterParts& parts) { return Real(Real(parts.R2) / Real(parts.R1)).value(); }

}  // namespace velmora::cascade
