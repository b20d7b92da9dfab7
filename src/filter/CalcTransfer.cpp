#include "filter/CalcTransfer.h"

#include "filter/CalcState.h"

namespace velmora {

void CalcTransfer(Real R1, Real R2, Real R3, Real C1, Real C2, Real C3) {
    TCalcState& S = CalcState;
    if (S.IsLpf) {
        // ω0² = 1/(C1·C2·R2·R3), H = R2/R1
        S.FoResult = 1 / (sqrt(C1 * C2 * R2 * R3) * TwoPi);
        S.QResult = sqrt(C1 * C2 * R2 * R3) / (C2 * (R2 * R3 / R1 + R2 + R3));
        S.HResult = R2 / R1;
    } else {
        // ω0² = 1/(C2·C3·R1·R2), H = C1/C2
        S.FoResult = 1 / (sqrt(C2 * C3 * R1 * R2) * TwoPi);
        S.QResult = sqrt(R1 * R2 * C2 * C3) / (R1 * (C1 + C2 + C3));
        S.HResult = C1 / C2;
    }
}

}  // namespace velmora
