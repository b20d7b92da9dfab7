#include "analysis/noise/NoiseTransfers.h"

#include "analysis/CircuitTopology.h"
#include "analysis/NodalEquations.h"

namespace velmora::analysis {

namespace {

// The output's row of the inverse nodal matrix times its determinant: entry j is the
// cofactor of m[j][2], so that an excitation b of the equations gives
// V_out = Σ cofactor_j·b_j / det. Rows 0 and 1 are the current laws at A and M, row 2 the
// op-amp's equation, whose right-hand side is the voltage at the + input.
std::array<Polynomial, 3> OutputCofactors(const NodalSystem<Polynomial>& sys) {
    const auto& m = sys.m;
    return {m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
            m[0][0] * m[1][1] - m[0][1] * m[1][0]};
}

// The transfer of a current injected into `node` (A or M; elsewhere it flows into the input
// source, ground or the op-amp's output and reaches nothing).
Polynomial CurrentTransfer(const std::array<Polynomial, 3>& cofactors, Node node) {
    if (node != Node::A && node != Node::M) return {};
    return cofactors[detail::UnknownIndex(node)];
}

}  // namespace

NoiseTransfers BuildNoiseTransfers(FilterForm form, const FilterParts& parts, const OpAmp& opamp) {
    return BuildNoiseTransfers(Topology(form), NoiseContributors(form), parts, opamp);
}

NoiseTransfers BuildNoiseTransfers(std::span<const Branch> topology, std::span<const NoiseContributor> contributors,
                                   const FilterParts& parts, const OpAmp& opamp) {
    Polynomial s;
    s.c[1] = 1;
    const NodalSystem<Polynomial> sys = AssembleNodal(topology, parts, opamp, s);
    const auto [num, den] = SolveOutput(sys);
    const std::array<Polynomial, 3> cofactors = OutputCofactors(sys);

    NoiseTransfers t{den, num, {}};
    for (const NoiseContributor c : contributors) {
        Polynomial& transfer = t.source[ContributorIndex(c)];
        if (const std::optional<Part> resistor = NoisyResistor(c)) {
            // The resistor's noise current flows out of one end and into the other.
            for (const Branch& b : topology) {
                if (b.part == *resistor) transfer = CurrentTransfer(cofactors, b.from) - CurrentTransfer(cofactors, b.to);
            }
        } else if (c == NoiseContributor::En) {
            transfer = cofactors[2];
        } else {
            transfer = CurrentTransfer(cofactors, Node::M);
        }
    }
    return t;
}

}  // namespace velmora::analysis
