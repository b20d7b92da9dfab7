#pragma once

#include <string>

#include "analysis/OpAmp.h"
#include "analysis/SpiceNetlist.h"
#include "analysis/cascade/CascadeDesign.h"

namespace velmora::cascade {

// A SPICE3 netlist of the whole chain with the conventions of SpiceNetlist: the 1 V AC
// source VIN at node `in`, every part under its chain reference (DescribeChain) between the
// chain's named nodes, one instance XU<k> of the subcircuit `opamp` per stage, values in
// plain exponent notation with every digit, the sweep and `.print ac vdb(out) vp(out)`.
// Comments at the top give the response, and per stage its target and what its parts give.
// The design must have stages.
std::string ChainNetlist(const CascadeDesign& design, const analysis::OpAmp& opamp, const analysis::AcSweep& sweep);

}  // namespace velmora::cascade
