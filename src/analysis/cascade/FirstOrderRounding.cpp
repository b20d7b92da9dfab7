#include "analysis/cascade/FirstOrderRounding.h"

#include "notation/ESeries.h"
#include "numeric/Real.h"

namespace velmora::cascade {

FilterParts RoundFirstOrderParts(FilterForm form, double f0, double H, double zref, std::int32_t seriesR,
                                 std::int32_t seriesC) {
    const Real w = Real(f0) * TwoPi;
    const Real C1 = RoundToESeries(1 / (w * zref), seriesC);
    const Real setting = RoundToESeries(1 / (w * C1), seriesR);
    FilterParts parts;
    parts.C1 = C1.value();
    if (form == FilterForm::LowPass) {
        parts.R2 = setting.value();
        parts.R1 = RoundToESeries(setting / H, seriesR).value();
    } else {
        parts.R1 = setting.value();
        parts.R2 = RoundToESeries(setting * H, seriesR).value();
    }
    return parts;
}

}  // namespace velmora::cascade
