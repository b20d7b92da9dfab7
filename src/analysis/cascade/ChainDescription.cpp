#include "analysis/cascade/ChainDescription.h"

#include <algorithm>
#include <span>

#include "analysis/cascade/StageTopology.h"

namespace velmora::cascade {

namespace {

// The part's number within its stage: R1 and C1 are 1, and so on.
int LocalNumber(Part part) {
    switch (part) {
    case Part::R1:
    case Part::C1:
        return 1;
    case Part::R2:
    case Part::C2:
        return 2;
    case Part::R3:
    case Part::C3:
        return 3;
    }
    return 0;
}

}  // namespace

std::vector<StageCircuit> DescribeChain(const CascadeDesign& design) {
    std::vector<StageCircuit> circuits;
    int resistorsBefore = 0, capacitorsBefore = 0;
    for (std::size_t i = 0; i < design.stages.size(); ++i) {
        const Stage& s = design.stages[i];
        const std::string k = std::to_string(i + 1);
        StageCircuit c{s.kind, s.form, circuits.empty() ? "in" : circuits.back().output, "m" + k,
                       i + 1 == design.stages.size() ? "out" : "s" + k, "U" + k, {}};
        const auto node = [&](analysis::Node n) -> std::string {
            switch (n) {
            case analysis::Node::Ground:
                return "0";
            case analysis::Node::In:
                return c.input;
            case analysis::Node::A:
                return "a" + k;
            case analysis::Node::M:
                return c.inverting;
            case analysis::Node::Out:
                return c.output;
            }
            return "0";
        };
        const std::span<const analysis::Branch> topology = StageTopology(s);
        int resistors = 0, capacitors = 0;
        for (const Part p : StageParts(s)) {
            const auto branch =
                std::find_if(topology.begin(), topology.end(), [&](const analysis::Branch& b) { return b.part == p; });
            const bool capacitor = IsCapacitor(p);
            const int number = LocalNumber(p) + (capacitor ? capacitorsBefore : resistorsBefore);
            (capacitor ? capacitors : resistors) += 1;
            std::string reference(1, capacitor ? 'C' : 'R');
            reference += std::to_string(number);
            c.elements.push_back({p, reference, ValueOf(s.parts, p),
                                  capacitor ? design.seriesC : design.seriesR, node(branch->from), node(branch->to)});
        }
        resistorsBefore += resistors;
        capacitorsBefore += capacitors;
        circuits.push_back(std::move(c));
    }
    return circuits;
}

}  // namespace velmora::cascade
