#pragma once

#include <array>
#include <string_view>

#include "filter/FormParts.h"

namespace velmora::analysis {

// Nodes of both circuits: the input, the junction A of the input network, the op-amp's
// inverting input M, the output (the op-amp's output) and ground. The non-inverting input is
// grounded.
enum class Node { Ground, In, A, M, Out };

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

}  // namespace velmora::analysis
