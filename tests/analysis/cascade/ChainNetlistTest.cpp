// The chain as circuits and as one netlist: references numbered through the chain, named
// nodes, one op-amp per stage. That ngspice runs it and agrees is in NgspiceChainTest.
#include "analysis/cascade/ChainNetlist.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "filter/FormParts.h"
#include "analysis/cascade/ChainDescription.h"

namespace velmora::cascade {
namespace {

CascadeDesign Design(FilterForm form, int order) {
    CascadeRequest r;
    r.form = form;
    r.approximation = {ApproximationType::Butterworth, order};
    r.fc = 1000;
    r.seriesC = 12;
    CascadeDesign d = DesignCascade(r);
    EXPECT_FALSE(d.problem);
    return d;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ChainDescription, NumbersThePartsOnFromStageToStage) {
    // 5th-order low-pass: the first-order stage (R1 R2 C1), then two MFB stages (R1 R2 R3 C1 C2).
    const std::vector<StageCircuit> c = DescribeChain(Design(FilterForm::LowPass, 5));
    ASSERT_EQ(c.size(), 3u);
    const auto references = [](const StageCircuit& s) {
        std::string all;
        for (const ChainElement& e : s.elements) all += e.reference + ' ';
        return all;
    };
    EXPECT_EQ(references(c[0]), "R1 R2 C1 ");
    EXPECT_EQ(references(c[1]), "R3 R4 R5 C2 C3 ");
    EXPECT_EQ(references(c[2]), "R6 R7 R8 C4 C5 ");
    EXPECT_EQ(c[1].elements[0].part, velmora::Part::R1);
    EXPECT_EQ(c[1].elements[3].part, velmora::Part::C1);
}

TEST(ChainDescription, JoinsTheStagesThroughNamedNodes) {
    const CascadeDesign d = Design(FilterForm::HighPass, 5);
    const std::vector<StageCircuit> c = DescribeChain(d);
    EXPECT_EQ(c[0].input, "in");
    EXPECT_EQ(c[0].output, "s1");
    EXPECT_EQ(c[1].input, "s1");
    EXPECT_EQ(c[1].output, "s2");
    EXPECT_EQ(c[2].input, "s2");
    EXPECT_EQ(c[2].output, "out");
    EXPECT_EQ(c[2].inverting, "m3");
    EXPECT_EQ(c[2].opamp, "U3");
    // The first-order high-pass: C1 from the input to a1, R1 from a1 to m1, R2 from m1 to s1.
    ASSERT_EQ(c[0].elements.size(), 3u);
    std::set<std::string> joins;
    for (const ChainElement& e : c[0].elements) joins.insert(e.reference + ":" + e.from + "-" + e.to);
    EXPECT_EQ(joins, (std::set<std::string>{"C1:in-a1", "R1:a1-m1", "R2:m1-s1"}));
    for (std::size_t s = 0; s < c.size(); ++s) {
        for (const ChainElement& e : c[s].elements) {
            EXPECT_EQ(e.value, velmora::ValueOf(d.stages[s].parts, e.part));
            EXPECT_EQ(e.series, velmora::IsCapacitor(e.part) ? 12 : 24);
        }
    }
}

TEST(ChainNetlist, HasOneSourceEveryPartAndOneOpAmpPerStage) {
    const CascadeDesign d = Design(FilterForm::LowPass, 7);
    const std::string netlist = ChainNetlist(d, analysis::OpAmp::SinglePole(1e6), {10, 100e3, 10});
    const std::vector<std::string> lines = Lines(netlist);
    int sources = 0, opamps = 0, subcircuits = 0;
    std::set<std::string> names;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '*' || line[0] == '.') {
            subcircuits += line.rfind(".subckt opamp", 0) == 0;
            continue;
        }
        const std::string name = line.substr(0, line.find(' '));
        if (name == "G1" || name == "RP" || name == "CP" || name == "E1") continue;  // inside the subcircuit
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        sources += name == "VIN";
        opamps += name[0] == 'X';
    }
    EXPECT_EQ(sources, 1);
    EXPECT_EQ(opamps, 4);
    EXPECT_EQ(subcircuits, 1);
    EXPECT_EQ(names.size(), 1u + 4 + 3 + 3 * 5);
    EXPECT_NE(netlist.find("VIN in 0 DC 0 AC 1\n"), std::string::npos);
    EXPECT_NE(netlist.find("XU4 0 m4 out opamp\n"), std::string::npos);
    EXPECT_NE(netlist.find("XU1 0 m1 s1 opamp\n"), std::string::npos);
    EXPECT_NE(netlist.find(".ac dec 10 1e+01 1e+05\n.print ac vdb(out) vp(out)\n.end\n"), std::string::npos);
    EXPECT_NE(netlist.find("* Velmora: Butterworth low-pass of order 7"), std::string::npos);
    EXPECT_NE(netlist.find("CP p 0 "), std::string::npos) << "the single-pole op-amp";
    EXPECT_EQ(netlist.find("e+308"), std::string::npos);
}

TEST(ChainNetlist, WritesEveryValueWithAllItsDigits) {
    CascadeRequest r;
    r.approximation = {ApproximationType::Bessel, 4};
    r.search = false;
    r.seriesR = r.seriesC = 0;  // unrounded parts, many digits
    const CascadeDesign d = DesignCascade(r);
    const std::string netlist = ChainNetlist(d, analysis::OpAmp::Ideal(), {10, 1e5, 5});
    for (const StageCircuit& c : DescribeChain(d)) {
        for (const ChainElement& e : c.elements) {
            const std::string line = e.reference + ' ' + e.from + ' ' + e.to + ' ' + analysis::SpiceNumber(e.value) + '\n';
            EXPECT_NE(netlist.find(line), std::string::npos) << line;
            EXPECT_EQ(std::stod(analysis::SpiceNumber(e.value)), e.value);
        }
    }
}

}  // namespace
}  // namespace velmora::cascade
