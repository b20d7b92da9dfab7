#pragma once

#include <string>

#include "analysis/OpAmp.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The `.ac dec` sweep of a netlist: `perDecade` points per decade from `from` to `to` hertz.
struct AcSweep {
    double from;
    double to;
    int perDecade;
};

// A SPICE3 netlist of the circuit, read from the form's topology table: the 1 V AC source
// VIN at node `in`, the five parts, the op-amp as the subcircuit `opamp` (ideal: a
// voltage-controlled source of gain 1e12; single pole: a unit transconductance into A0 ohms
// parallel with 1/(2π·GBW) farads, buffered), the sweep and `.print ac vdb(out) vp(out)`.
// Values are written in plain exponent notation with every digit of the double, never with
// scale letters. Comments at the top give the form, the parts and the ideal fo, Q, H.
// Throws ArithmeticFault where AnalyseParts does, and where a value to write is not finite.
std::string SpiceNetlist(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const AcSweep& sweep);

// The op-amp subcircuit `opamp` (pins inp inm out) of every netlist, as described above.
std::string OpAmpSubcircuit(const OpAmp& opamp);

// The closing lines of every netlist: the `.ac dec` sweep, `.print ac vdb(out) vp(out)` and `.end`.
std::string AnalysisLines(const AcSweep& sweep);

// The text SPICE reads back as exactly `value`: the shortest round-trip digits in
// exponent form, e.g. 1.3e+04. A value that is not finite throws ArithmeticFault (overflow):
// a simulator reads no "inf".
std::string SpiceNumber(double value);

}  // namespace velmora::analysis
