#pragma once

#include <array>

#include "filter/FormParts.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// Normalised sensitivities S = (x/y)·∂y/∂x of fo, Q and H to each part x, indexed by Part;
// the slot the form does not use holds 0. Ideal op-amp, closed form.
struct Sensitivities {
    std::array<double, PartCount> fo{};
    std::array<double, PartCount> Q{};
    std::array<double, PartCount> H{};
};

// Checked arithmetic: parts for which the analysis faults (a zero part) raise ArithmeticFault.
Sensitivities ComputeSensitivities(FilterForm form, const FilterParts& parts);

}  // namespace velmora::analysis
