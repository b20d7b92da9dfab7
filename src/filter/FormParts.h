#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "filter/FilterParts.h"

namespace velmora {

// The vocabulary of the two forms and their parts, in one place: which parts a form has, what
// they and the forms are called, and where each part's value sits in FilterParts.

enum class Part { R1, R2, R3, C1, C2, C3 };

// The six slots of FilterParts, in their order.
inline constexpr std::size_t PartCount = 6;
inline constexpr std::array<Part, PartCount> AllParts = {Part::R1, Part::R2, Part::R3, Part::C1, Part::C2, Part::C3};

constexpr bool IsCapacitor(Part part) { return part == Part::C1 || part == Part::C2 || part == Part::C3; }
constexpr bool IsResistor(Part part) { return !IsCapacitor(part); }

// "R1" … "C3", as labelled in the schematic pictures and written in reports and JSON.
constexpr std::string_view PartName(Part part) {
    constexpr std::array<std::string_view, PartCount> names = {"R1", "R2", "R3", "C1", "C2", "C3"};
    return names[static_cast<std::size_t>(part)];
}

// "r1" … "c3": the part's command-line option and batch key.
constexpr std::string_view PartKey(Part part) {
    constexpr std::array<std::string_view, PartCount> keys = {"r1", "r2", "r3", "c1", "c2", "c3"};
    return keys[static_cast<std::size_t>(part)];
}

// The five parts of each form, resistors first, in slot order.
inline constexpr std::array<Part, 5> LowPassParts = {Part::R1, Part::R2, Part::R3, Part::C1, Part::C2};
inline constexpr std::array<Part, 5> HighPassParts = {Part::R1, Part::R2, Part::C1, Part::C2, Part::C3};
constexpr const std::array<Part, 5>& FormParts(FilterForm form) {
    return form == FilterForm::LowPass ? LowPassParts : HighPassParts;
}

// The five parts in the order the form's report lists them: the low-pass form's resistors
// first, the high-pass form's capacitors first.
inline constexpr std::array<Part, 5> LowPassReportOrder = {Part::R1, Part::R2, Part::R3, Part::C1, Part::C2};
inline constexpr std::array<Part, 5> HighPassReportOrder = {Part::C1, Part::C2, Part::C3, Part::R1, Part::R2};
constexpr const std::array<Part, 5>& ReportOrder(FilterForm form) {
    return form == FilterForm::LowPass ? LowPassReportOrder : HighPassReportOrder;
}

// The slot a form leaves unused: C3 in the low-pass form, R3 in the high-pass form.
constexpr Part UnusedPart(FilterForm form) { return form == FilterForm::LowPass ? Part::C3 : Part::R3; }
constexpr bool Uses(FilterForm form, Part part) { return part != UnusedPart(form); }

namespace detail {
template <class Parts>
constexpr auto& Slot(Parts& parts, Part part) {
    switch (part) {
    case Part::R1:
        return parts.R1;
    case Part::R2:
        return parts.R2;
    case Part::R3:
        return parts.R3;
    case Part::C1:
        return parts.C1;
    case Part::C2:
        return parts.C2;
    case Part::C3:
        break;
    }
    return parts.C3;
}
}  // namespace detail

// The part's value in ohms or farads.
constexpr double& ValueOf(FilterParts& parts, Part part) { return detail::Slot(parts, part); }
constexpr double ValueOf(const FilterParts& parts, Part part) { return detail::Slot(parts, part); }

// The form's short name: the window's switch, the report's title, the command line's --lpf
// and --hpf, JSON's "form".
constexpr std::string_view FormName(FilterForm form) { return form == FilterForm::LowPass ? "LPF" : "HPF"; }
// The form in words, capitalised for a heading ("Low-pass") and in running text ("low-pass").
constexpr std::string_view FormTitle(FilterForm form) { return form == FilterForm::LowPass ? "Low-pass" : "High-pass"; }
constexpr std::string_view FormWords(FilterForm form) { return form == FilterForm::LowPass ? "low-pass" : "high-pass"; }

}  // namespace velmora
