#include "filter/CalcState.h"

namespace velmora {

TCalcState CalcState{};

}  // namespace velmora
