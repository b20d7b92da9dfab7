#include "filter/DesignParts.h"

#include "filter/CalcState.h"
#include "filter/DesignFilter.h"

namespace velmora {

std::optional<FilterParts> DesignParts(FilterForm form, double fo, double Q, double H, double zref,
                                       std::int32_t seriesR, std::int32_t seriesC) {
    const bool lpf = form == FilterForm::LowPass;
    TCalcState state;
    state.IsLpf = lpf;
    state.Fo = fo;  // the high-pass starting values read it
    state.Q = Q;
    state.H = H;
    SetFirstStartingValue(state, zref);
    if (IsNaN(state.R1Raw)) return std::nullopt;
    if (lpf) {
        SetLpfStartingValues(state);
    } else {
        SetHpfStartingValues(state);
    }
    if (!SeriesInRange(seriesR) || !SeriesInRange(seriesC)) return std::nullopt;
    DesignFilter(state, fo, Q, H, seriesR, seriesC, lpf);
    return FilterParts{state.R1.value(), state.R2.value(), state.R3.value(),
                       state.C1.value(), state.C2.value(), state.C3.value()};
}

}  // namespace velmora
