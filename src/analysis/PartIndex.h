#pragma once

#include <array>
#include <cstddef>

#include "analysis/CircuitTopology.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The six part slots of FilterParts, in their order; each form uses five of them.
inline constexpr std::size_t PartCount = 6;

// The parts a form uses, resistors first, in slot order.
inline constexpr std::array<Part, 5> LowPassParts = {Part::R1, Part::R2, Part::R3, Part::C1, Part::C2};
inline constexpr std::array<Part, 5> HighPassParts = {Part::R1, Part::R2, Part::C1, Part::C2, Part::C3};
constexpr const std::array<Part, 5>& FormParts(FilterForm form) {
    return form == FilterForm::LowPass ? LowPassParts : HighPassParts;
}

constexpr bool IsResistor(Part p) { return !IsCapacitor(p); }

constexpr double& PartValue(FilterParts& parts, Part p) {
    switch (p) {
    case Part::R1: return parts.R1;
    case Part::R2: return parts.R2;
    case Part::R3: return parts.R3;
    case Part::C1: return parts.C1;
    case Part::C2: return parts.C2;
    case Part::C3: break;
    }
    return parts.C3;
}
constexpr double PartValue(const FilterParts& parts, Part p) { return ValueOf(parts, p); }

}  // namespace velmora::analysis
