#pragma once

#include <array>
#include <span>

#include "analysis/CircuitTopology.h"
#include "analysis/OpAmp.h"
#include "analysis/Polynomial.h"
#include "analysis/noise/NoiseContributor.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// How every noise source of the circuit reaches the output, as rational functions of s over
// the nodal determinant `den` that the response shares (input shorted, op-amp as given):
// source[c] is V_out per ampere of a resistor's noise current (the parallel form of its
// thermal noise) or of in, and per volt of en; input/den is the response V_out/V_in itself.
// The slot a form lacks holds the zero polynomial.
struct NoiseTransfers {
    Polynomial den;
    Polynomial input;
    std::array<Polynomial, NoiseContributorCount> source;
};

// From one solve of the transposed nodal equations: the output's row of the inverse matrix
// gives the transfer from a current injected at any node (and from the op-amp's + input) at
// once. Parts positive and finite; a single-pole op-amp with gbw > 0 and a0 > 1.
// The circuit is the form's, or any other drawn on the same nodes around the one op-amp
// (its topology table) with the given contributors.
NoiseTransfers BuildNoiseTransfers(FilterForm form, const FilterParts& parts, const OpAmp& opamp);
NoiseTransfers BuildNoiseTransfers(std::span<const Branch> topology, std::span<const NoiseContributor> contributors,
                                   const FilterParts& parts, const OpAmp& opamp);

}  // namespace velmora::analysis
