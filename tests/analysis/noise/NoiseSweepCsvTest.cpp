#include "analysis/noise/NoiseSweepCsv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::analysis {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

double Read(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(NoiseSweepCsv, HasAColumnPerSourceOfTheFormAndNumbersThatReadBackExactly) {
    const NoiseSources sources{4e-9, 1e-12, 10, 100, DefaultNoiseTemperature};
    struct Case {
        FilterForm form;
        FilterParts parts;
        const char* header;
    };
    for (const Case& c : {Case{FilterForm::LowPass, {13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0},
                               "f_hz,output_density,input_density,R1,R2,R3,en,in"},
                          Case{FilterForm::HighPass, {5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9},
                               "f_hz,output_density,input_density,R1,R2,en,in"}}) {
        const NoiseSweep sweep = SweepNoise(c.form, c.parts, OpAmp::SinglePole(1e6), sources, 10, 100e3, 9);
        const std::vector<std::string> lines = Split(NoiseSweepCsv(c.form, sweep), '\n');
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[0], c.header);
        const std::vector<std::string> header = Split(lines[0], ',');
        for (std::size_t k = 0; k < 9; ++k) {
            const std::vector<std::string> fields = Split(lines[k + 1], ',');
            ASSERT_EQ(fields.size(), header.size());
            EXPECT_EQ(Read(fields[0]), sweep.f_hz[k]);
            EXPECT_EQ(Read(fields[1]), sweep.output[k]);
            EXPECT_EQ(Read(fields[2]), sweep.input[k]);
            std::size_t column = 3;
            for (const NoiseContributor s : NoiseContributors(c.form)) {
                EXPECT_EQ(Read(fields[column++]), sweep.perSource[ContributorIndex(s)][k]) << NoiseContributorName(s);
            }
        }
    }
}

}  // namespace
}  // namespace velmora::analysis
