#pragma once

#include <cstdint>

#include "filter/FilterParts.h"

namespace velmora {

// What a design is asked for: the form, the transfer function (fo in hertz, Q, H), the
// reference impedance in ohms and the E-series numbers of the resistors and capacitors
// (0: unrounded). Read from texts by the command layer; a NaN zref or a series out of range
// is refused by the design itself, as the window's command refuses it.
struct DesignRequest {
    FilterForm form = FilterForm::LowPass;
    double fo = 0, Q = 0, H = 0;
    double zref = 0;
    std::int32_t seriesR = 0, seriesC = 0;
};

}  // namespace velmora
