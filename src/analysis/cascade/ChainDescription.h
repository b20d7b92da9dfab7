#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/CircuitTopology.h"
#include "analysis/cascade/CascadeDesign.h"

namespace velmora::cascade {

// One part of the chain, as a schematic, a parts list and a netlist name it.
struct ChainElement {
    Part part;    // its name within its stage (the main window's names for an MFB stage)
    std::string reference;  // its name along the chain: resistors and capacitors each numbered on
                            // from stage to stage (the second stage's R1 follows the first's last R)
    double value;           // ohms or farads
    std::int32_t series;    // the E-series it comes from; 0 when not rounded
    std::string from;       // the nodes it joins, by their netlist names
    std::string to;
};

// One stage as a circuit. Nodes: the chain's input `in`; per stage k the junction `a<k>` (MFB
// and first-order high-pass), the op-amp's inverting input `m<k>` and its output `s<k>`, except
// that the last stage's output is `out`; ground `0`. The non-inverting input is grounded.
struct StageCircuit {
    SectionKind kind;
    FilterForm form;
    std::string input;
    std::string inverting;
    std::string output;
    std::string opamp;                  // its reference: U1, U2, …
    std::vector<ChainElement> elements; // resistors then capacitors, each by number
};

// The chain as circuits, in chain order, read from the stages' topology tables. The design
// must have stages.
std::vector<StageCircuit> DescribeChain(const CascadeDesign& design);

}  // namespace velmora::cascade
