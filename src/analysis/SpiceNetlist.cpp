#include "analysis/SpiceNetlist.h"

#include <charconv>
#include <cmath>

#include "analysis/CircuitTopology.h"
#include "notation/NumberText.h"
#include "numeric/Real.h"

namespace velmora::analysis {

namespace {

std::string_view NodeName(Node node) {
    switch (node) {
    case Node::Ground:
        return "0";
    case Node::In:
        return "in";
    case Node::A:
        return "a";
    case Node::M:
        return "m";
    case Node::Out:
        return "out";
    }
    return "0";
}

}  // namespace

std::string SpiceNumber(double value) {
    if (!std::isfinite(value)) RaiseFault(FaultKind::Overflow);
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific).ptr;
    return std::string(digits, end);
}

std::string SpiceNetlist(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const AcSweep& sweep) {
    const SecondOrder ideal = AnalyseParts(form, parts);
    const auto& topology = Topology(form);

    std::string out = "* Velmora: second-order multiple-feedback " + std::string(FormWords(form)) + " filter\n";
    out += "* Parts:";
    for (const Branch& b : topology) {
        out += ' ';
        out += PartName(b.part);
        out += '=' + ShortestText(ValueOf(parts, b.part));
    }
    out += "\n* Analysed with an ideal op-amp: fo=" + ShortestText(ideal.fo) + " Hz Q=" + ShortestText(ideal.Q) +
           " H=" + ShortestText(ideal.H) + "\n";
    out += opamp.ideal ? "* Op-amp: ideal\n"
                       : "* Op-amp: single pole, GBW=" + ShortestText(opamp.gbw) + " Hz A0=" + ShortestText(opamp.a0) + "\n";

    out += "VIN in 0 DC 0 AC 1\n";
    for (const Branch& b : topology) {
        out += PartName(b.part);
        out += ' ';
        out += NodeName(b.from);
        out += ' ';
        out += NodeName(b.to);
        out += ' ' + SpiceNumber(ValueOf(parts, b.part)) + '\n';
    }
    out += "XU1 0 m out opamp\n";
    out += OpAmpSubcircuit(opamp);
    out += AnalysisLines(sweep);
    return out;
}

std::string OpAmpSubcircuit(const OpAmp& opamp) {
    std::string out = ".subckt opamp inp inm out\n";
    if (opamp.ideal) {
        out += "E1 out 0 inp inm 1e12\n";
    } else {
        out += "G1 0 p inp inm 1\n";
        out += "RP p 0 " + SpiceNumber(opamp.a0) + '\n';
        out += "CP p 0 " + SpiceNumber(1 / (TwoPi * opamp.gbw)) + '\n';
        out += "E1 out 0 p 0 1\n";
    }
    out += ".ends opamp\n";
    return out;
}

std::string AnalysisLines(const AcSweep& sweep) {
    return ".ac dec " + std::to_string(sweep.perDecade) + ' ' + SpiceNumber(sweep.from) + ' ' + SpiceNumber(sweep.to) +
           "\n.print ac vdb(out) vp(out)\n.end\n";
}

}  // namespace velmora::analysis
