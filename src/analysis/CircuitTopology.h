#pragma once

#include <array>
#include <string_view>

#include "filter/FilterParts.h"

namespace velmora::analysis {

// Nodes of both circuits: the input, the junction A of the input network, the op-amp's
// inverting input M, the output (the op-amp's output) and ground. The non-inverting input is
// grounded.
enum class Node { Ground, In, A, M, Out };

enum class Part { R1, R2, R3, C1, C2, C3 };

// One two-terminal element of a circuit: which part it is and the nodes it joins.
struct Branch {
    Part part;
    Node from;
    Node to;
};

// The five elements of each form, as drawn in the schematic pictures.
inline constexpr std::array<Branch, 5> LowPassTopology = {{
    {Part::R1, Node::In, Node::A},
    {Part::R2, Node::A, Node::Out},
    {Part::C1, Node::A, Node::Ground},
    {Part::R3, Node::A, Node::M},
    {Part::C2, Node::M, Node::Out},
}};
inline constexpr std::array<Branch, 5> HighPassTopology = {{
    {Part::C1, Node::In, Node::A},
    {Part::C2, Node::A, Node::Out},
    {Part::R1, Node::A, Node::Ground},
    {Part::C3, Node::A, Node::M},
    {Part::R2, Node::M, Node::Out},
}};

constexpr const std::array<Branch, 5>& Topology(FilterForm form) {
    return form == FilterForm::LowPass ? LowPassTopology : HighPassTopology;
}

constexpr bool IsCapacitor(Part part) { return part == Part::C1 || part == Part::C2 || part == Part::C3; }

constexpr std::string_view PartName(Part part) {
    constexpr std::array<std::string_view, 6> names = {"R1", "R2", "R3", "C1", "C2", "C3"};
    return names[static_cast<int>(part)];
}

// The part's value in ohms or farads.
constexpr double ValueOf(const FilterParts& parts, Part part) {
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
        return parts.C3;
    }
    return 0;
}

}  // namespace velmora::analysis
