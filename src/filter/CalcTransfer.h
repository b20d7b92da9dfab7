#pragma once

#include "numeric/Real.h"

namespace velmora {

// 2π as the double used everywhere.
inline constexpr double TwoPi = 6.283185307179586;

// Natural frequency, Q and pass-band gain of the form selected by CalcState.IsLpf, written
// to CalcState.FoResult, QResult and HResult in that order. The low-pass form ignores C3,
// the high-pass form R3. Validates nothing: a zero, negative or out-of-range part ends in
// an ArithmeticFault at the first faulting operation, after the earlier results were written.
void CalcTransfer(Real R1, Real R2, Real R3, Real C1, Real C2, Real C3);

}  // namespace velmora
