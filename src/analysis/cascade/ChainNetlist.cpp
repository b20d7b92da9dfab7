#include "analysis/cascade/ChainNetlist.h"

#include <charconv>

#include "analysis/cascade/ChainDescription.h"

namespace velmora::cascade {

namespace {

// General number form for comments, where exactness does not matter to a simulator.
std::string Shortest(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

std::string Response(const CascadeDesign& d) {
    std::string text = TypeName(d.approximation.type);
    if (d.approximation.type == ApproximationType::Chebyshev) text += " (ripple " + Shortest(d.approximation.rippleDb) + " dB)";
    text += d.form == FilterForm::LowPass ? " low-pass" : " high-pass";
    return text + " of order " + std::to_string(d.approximation.order) + ", fc=" + Shortest(d.fc) + " Hz, gain " +
           Shortest(d.gain);
}

}  // namespace

std::string ChainNetlist(const CascadeDesign& design, const analysis::OpAmp& opamp, const analysis::AcSweep& sweep) {
    const std::vector<StageCircuit> circuits = DescribeChain(design);
    std::string out = "* Velmora: " + Response(design) + ", " + std::to_string(circuits.size()) + " inverting stages\n";
    for (std::size_t i = 0; i < circuits.size(); ++i) {
        const Stage& s = design.stages[i];
        out += "* Stage " + std::to_string(i + 1) + (s.kind == SectionKind::FirstOrder ? " (first-order)" : " (MFB)") +
               ": target f0=" + Shortest(s.target.fo) + " Hz";
        if (s.kind == SectionKind::SecondOrder) out += " Q=" + Shortest(s.target.Q);
        out += " H=" + Shortest(s.target.H) + "; the parts give f0=" + Shortest(s.achieved.fo) + " Hz";
        if (s.kind == SectionKind::SecondOrder) out += " Q=" + Shortest(s.achieved.Q);
        out += " H=" + Shortest(s.achieved.H) + "\n";
    }
    out += opamp.ideal ? "* Op-amp: ideal\n"
                       : "* Op-amp: single pole, GBW=" + Shortest(opamp.gbw) + " Hz A0=" + Shortest(opamp.a0) + "\n";

    out += "VIN in 0 DC 0 AC 1\n";
    for (const StageCircuit& c : circuits) {
        for (const ChainElement& e : c.elements) {
            out += e.reference + ' ' + e.from + ' ' + e.to + ' ' + analysis::SpiceNumber(e.value) + '\n';
        }
        out += "X" + c.opamp + " 0 " + c.inverting + ' ' + c.output + " opamp\n";
    }
    out += analysis::OpAmpSubcircuit(opamp);
    out += analysis::AnalysisLines(sweep);
    return out;
}

}  // namespace velmora::cascade
