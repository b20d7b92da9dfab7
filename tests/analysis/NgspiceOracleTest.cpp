// The exported netlist run through ngspice in batch mode: its AC solution agrees with
// Response at every sweep point. ngspice writes its results with full double precision to
// a raw file (-r); the printed table has only seven digits.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "NgspiceRawFile.h"
#include "analysis/Response.h"
#include "analysis/SpiceNetlist.h"

namespace velmora::analysis {
namespace {

struct OracleCase {
    std::string name;
    FilterForm form;
    FilterParts parts;
    OpAmp opamp;
};

void PrintTo(const OracleCase& c, std::ostream* os) { *os << c.name; }

class Ngspice : public testing::TestWithParam<OracleCase> {
public:
    static inline double maxGainDeviationDb = 0;
    static inline double maxPhaseDeviationDeg = 0;
    static void TearDownTestSuite() {
        std::cout << "ngspice agreement: max |gain difference| " << maxGainDeviationDb << " dB, max |phase difference| "
                  << maxPhaseDeviationDeg << " degrees\n";
    }
};

TEST_P(Ngspice, AgreesWithResponseAtEverySweepPoint) {
    const std::string program = NGSPICE_PROGRAM;
    ASSERT_EQ(program.find("NOTFOUND"), std::string::npos)
        << "ngspice is not installed (Debian package ngspice, scripts/install-deps)";
    const OracleCase& c = GetParam();
    const double fo = AnalyseParts(c.form, c.parts).fo;

    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("velmora-ngspice-" + c.name);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "filter.cir") << SpiceNetlist(c.form, c.parts, c.opamp, {fo / 100, fo * 100, 20});
    const std::string command = "'" + program + "' -b -r '" + (dir / "filter.raw").string() + "' '" +
                                (dir / "filter.cir").string() + "' > '" + (dir / "ngspice.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "ngspice failed, see " << (dir / "ngspice.log");

    const std::vector<AcPoint> points = ReadRawFile(dir / "filter.raw");
    ASSERT_EQ(points.size(), 81u);
    for (const AcPoint& p : points) {
        const std::complex<double> ours = Response(c.form, c.parts, c.opamp, p.f);
        const double gain = std::fabs(20 * std::log10(std::abs(ours) / std::abs(p.out)));
        const double phase = std::fabs(std::arg(ours / p.out)) * 180 / std::numbers::pi;
        EXPECT_LE(gain, 1e-6) << "at " << p.f << " Hz";
        EXPECT_LE(phase, 1e-5) << "at " << p.f << " Hz";
        maxGainDeviationDb = std::max(maxGainDeviationDb, gain);
        maxPhaseDeviationDeg = std::max(maxPhaseDeviationDeg, phase);
    }
    std::filesystem::remove_all(dir);
}

// Both forms, Q from 0.3 to 20, H from 0.2 to 10, parts from 100 Ω to 10 MΩ and 10 pF to
// 10 µF (megohms are where a "1M" would read as a milliohm), each with an ideal op-amp, a
// 1 MHz one and one barely faster than the filter.
std::vector<OracleCase> Cases() {
    struct Circuit {
        const char* name;
        FilterForm form;
        FilterParts parts;
    };
    const Circuit circuits[] = {
        {"LowPassQ03", FilterForm::LowPass, {100, 100, 100, 8.1e-6, 10e-6, 0}},
        {"LowPassQ20", FilterForm::LowPass, {10e3, 10e3, 10e3, 3.6e-6, 1e-9, 0}},
        {"LowPassMegohmsGain10", FilterForm::LowPass, {1e6, 10e6, 4.7e6, 100e-12, 10e-12, 0}},
        {"LowPassGainFifth", FilterForm::LowPass, {50e3, 10e3, 10e3, 100e-9, 1e-9, 0}},
        {"LowPassDesigned", FilterForm::LowPass, {13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0}},
        {"HighPassQ20", FilterForm::HighPass, {100, 360e3, 0, 10e-9, 10e-9, 10e-9}},
        {"HighPassQ03Megohms", FilterForm::HighPass, {10e6, 8.1e6, 0, 10e-12, 10e-12, 10e-12}},
        {"HighPassGain10", FilterForm::HighPass, {100, 10e3, 0, 10e-6, 1e-6, 1e-6}},
        {"HighPassGainFifth", FilterForm::HighPass, {1e3, 100e3, 0, 2e-9, 10e-9, 10e-9}},
    };
    std::vector<OracleCase> cases;
    for (const Circuit& c : circuits) {
        const double fo = AnalyseParts(c.form, c.parts).fo;
        cases.push_back({std::string(c.name) + "Ideal", c.form, c.parts, OpAmp::Ideal()});
        cases.push_back({std::string(c.name) + "Gbw1MHz", c.form, c.parts, OpAmp::SinglePole(1e6)});
        cases.push_back({std::string(c.name) + "SlowOpAmp", c.form, c.parts, OpAmp::SinglePole(20 * fo, 3e4)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Circuits, Ngspice, testing::ValuesIn(Cases()), [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::analysis
