#pragma once

#include <cstdint>

#include "numeric/Real.h"

namespace velmora {

// Starting values, from the reference impedance Zref (ohms). The first one is common to
// both forms and is formed before Zref is known to be readable (a NaN Zref gives a NaN).
void SetFirstStartingValue(Real Zref);  // R1Raw = Zref × 2
void SetLpfStartingValues();            // R2Raw = R1Raw, R3Raw = R2Raw / 2
void SetHpfStartingValues();            // C1Raw = 1 / (Fo × 2π × R1Raw), C2Raw = C1Raw, C3Raw = C2Raw × 2

// Designs the form chosen by IsLpf for the requested Fo (> 0), Q (> 0) and H from the
// starting values in CalcState: rounds each computed part to its E-series (0: unrounded),
// then analyses the rounded parts with CalcTransfer. Every step writes its CalcState field
// before the next runs; an ArithmeticFault leaves the fields of the earlier steps written.
void DesignFilter(Real Fo, Real Q, Real H, std::int32_t SeriesR, std::int32_t SeriesC, bool IsLpf);

}  // namespace velmora
