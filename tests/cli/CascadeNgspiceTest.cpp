// velmora-cli cascade --spice run unchanged through ngspice in batch mode agrees with its own
// --csv sweep for the same request: the same frequencies, and at each the gain and phase.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "NgspiceRawFile.h"
#include "cli/CapturedRun.h"

namespace velmora::cli {
namespace {

constexpr double GainToleranceDb = 1e-6;
constexpr double PhaseToleranceDeg = 1e-5;

struct NetlistCase {
    std::string name;
    std::vector<std::string> args;  // after "cascade"
};

void PrintTo(const NetlistCase& c, std::ostream* os) { *os << c.name; }

struct CsvPoint {
    double f, gainDb, phaseDeg;
};

std::vector<CsvPoint> ReadCsv(const std::string& csv) {
    std::vector<CsvPoint> points;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        double f = 0, gain = 0, target = 0, phase = 0;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf", &f, &gain, &target, &phase) == 4) points.push_back({f, gain, phase});
    }
    return points;
}

CapturedRun RunWith(std::vector<std::string> args, const char* output) {
    args.insert(args.begin(), "cascade");
    args.push_back(output);
    return RunCaptured(args);
}

class CascadeInNgspice : public testing::TestWithParam<NetlistCase> {
public:
    static inline double maxGainDeviationDb = 0;
    static inline double maxPhaseDeviationDeg = 0;
    static void TearDownTestSuite() {
        std::cout << "ngspice against --csv: max |gain difference| " << maxGainDeviationDb << " dB, max |phase difference| "
                  << maxPhaseDeviationDeg << " degrees\n";
    }
};

TEST_P(CascadeInNgspice, AgreesWithTheCsvSweep) {
    const std::string program = NGSPICE_PROGRAM;
    ASSERT_EQ(program.find("NOTFOUND"), std::string::npos)
        << "ngspice is not installed (Debian package ngspice, scripts/install-deps)";
    const NetlistCase& c = GetParam();
    const CapturedRun netlist = RunWith(c.args, "--spice");
    ASSERT_EQ(netlist.code, ExitCode::Ok) << netlist.err;
    const CapturedRun csv = RunWith(c.args, "--csv");
    ASSERT_EQ(csv.code, ExitCode::Ok) << csv.err;
    const std::vector<CsvPoint> expected = ReadCsv(csv.out);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-cli-cascade-" + c.name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "chain.cir") << netlist.out;
    const std::string command = "'" + program + "' -b -r '" + (dir / "chain.raw").string() + "' '" +
                                (dir / "chain.cir").string() + "' > '" + (dir / "ngspice.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "ngspice failed, see " << (dir / "ngspice.log");
    const std::vector<analysis::AcPoint> simulated = analysis::ReadRawFile(dir / "chain.raw");
    std::filesystem::remove_all(dir);

    ASSERT_EQ(simulated.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + " at " + std::to_string(expected[i].f) + " Hz");
        ASSERT_NEAR(simulated[i].f / expected[i].f, 1, 1e-12);
        const double gainDb = 20 * std::log10(std::abs(simulated[i].out));
        const double turns = (std::arg(simulated[i].out) * 180 / std::numbers::pi - expected[i].phaseDeg) / 360;
        const double phaseDeg = std::fabs(turns - std::round(turns)) * 360;
        EXPECT_LE(std::fabs(gainDb - expected[i].gainDb), GainToleranceDb);
        EXPECT_LE(phaseDeg, PhaseToleranceDeg);
        maxGainDeviationDb = std::max(maxGainDeviationDb, std::fabs(gainDb - expected[i].gainDb));
        maxPhaseDeviationDeg = std::max(maxPhaseDeviationDeg, phaseDeg);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cascade, CascadeInNgspice,
    testing::Values(
        NetlistCase{"ButterworthSixthDefaultSweep", {"--type", "butterworth", "--order", "6", "--fc", "20k"}},
        NetlistCase{"BesselFifthHighPassSlowOpAmp",
                    {"--hpf", "--type", "bessel", "--order", "5", "--fc", "1k", "--gbw", "1M", "--a0", "2e5"}},
        NetlistCase{"ChebyshevWithGainFewPoints",
                    {"--type", "chebyshev", "--order", "4", "--fc", "3k", "--ripple", "0.5", "--gain", "10", "--gbw", "10M",
                     "--from", "10", "--to", "100k", "--points", "41"}},
        NetlistCase{"LinkwitzRileyHighPassRounded",
                    {"--hpf", "--type", "linkwitz-riley", "--order", "4", "--fc", "80", "--no-search", "--er", "96", "--ec",
                     "24"}},
        NetlistCase{"ButterworthFromBandsFirstOrderStage",
                    {"--type", "butterworth", "--fp", "1k", "--ap", "1", "--fs", "4k", "--as", "30", "--split", "first",
                     "--gain", "5", "--gbw", "3M"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::cli
