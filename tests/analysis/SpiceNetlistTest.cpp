#include "analysis/SpiceNetlist.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velmora::analysis {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : Lines(text)) {
        if (l == line) return true;
    }
    return false;
}

const FilterParts LowPass{1e6, 2.2e6, 4.7e3, 1.2345678901234567e-11, 3.3e-9, 0};
const FilterParts HighPass{5.1e3, 51e3, 0, 1e-6, 10e-9, 0.1e-9};

// In SPICE "1M" is a milliohm and "1MEG" a megohm; plain exponents mean the same everywhere.
TEST(SpiceNumber, IsAnExponentWithEveryDigitAndNoScaleLetter) {
    EXPECT_EQ(SpiceNumber(1e6), "1e+06");
    EXPECT_EQ(SpiceNumber(4.7e3), "4.7e+03");
    EXPECT_EQ(SpiceNumber(1.2345678901234567e-11), "1.2345678901234567e-11");
    EXPECT_EQ(std::stod(SpiceNumber(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(SpiceNetlist, LowPassFollowsTheSchematic) {
    const std::string net = SpiceNetlist(FilterForm::LowPass, LowPass, OpAmp::Ideal(), {10, 1e5, 100});
    for (const char* line : {"VIN in 0 DC 0 AC 1", "R1 in a 1e+06", "R2 a out 2.2e+06", "C1 a 0 1.2345678901234567e-11",
                             "R3 a m 4.7e+03", "C2 m out 3.3e-09", "XU1 0 m out opamp", ".subckt opamp inp inm out",
                             "E1 out 0 inp inm 1e12", ".ends opamp", ".ac dec 100 1e+01 1e+05",
                             ".print ac vdb(out) vp(out)"}) {
        EXPECT_TRUE(HasLine(net, line)) << line << "\n" << net;
    }
    EXPECT_EQ(Lines(net).back(), ".end");
    EXPECT_EQ(net.find("C3"), std::string::npos);
}

TEST(SpiceNetlist, HighPassFollowsTheSchematicWithASinglePoleOpAmp) {
    const OpAmp opamp = OpAmp::SinglePole(1e6, 2e5);
    const std::string net = SpiceNetlist(FilterForm::HighPass, HighPass, opamp, {1, 1e3, 7});
    for (const std::string& line : std::vector<std::string>{"C1 in a 1e-06", "C2 a out 1e-08", "R1 a 0 5.1e+03", "C3 a m 1e-10",
                                   "R2 m out 5.1e+04", "G1 0 p inp inm 1", "RP p 0 2e+05",
                                   "CP p 0 " + SpiceNumber(1 / (TwoPi * 1e6)), "E1 out 0 p 0 1",
                                   ".ac dec 7 1e+00 1e+03"}) {
        EXPECT_TRUE(HasLine(net, line)) << line << "\n" << net;
    }
    EXPECT_EQ(net.find("R3"), std::string::npos);
}

TEST(SpiceNetlist, OpensWithCommentsOnTheFormPartsAndIdealResult) {
    const std::vector<std::string> lines =
        Lines(SpiceNetlist(FilterForm::HighPass, HighPass, OpAmp::SinglePole(1e6), {1, 1e3, 7}));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "* Velmora: second-order multiple-feedback high-pass filter");
    EXPECT_EQ(lines[1], "* Parts: C1=1e-06 C2=1e-08 R1=5100 C3=1e-10 R2=51000");
    EXPECT_EQ(lines[2].rfind("* Analysed with an ideal op-amp: fo=", 0), 0u);
    EXPECT_NE(lines[2].find(" H=100"), std::string::npos);
    EXPECT_EQ(lines[3], "* Op-amp: single pole, GBW=1e+06 Hz A0=1e+05");
}

}  // namespace
}  // namespace velmora::analysis
