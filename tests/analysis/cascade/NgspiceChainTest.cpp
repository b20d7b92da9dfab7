// The chain's netlist run unchanged through ngspice in batch mode: its AC solution at the
// output, and at every stage's output, agrees with the realised response at every point.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "NgspiceRawFile.h"
#include "analysis/cascade/ChainDescription.h"
#include "analysis/cascade/ChainNetlist.h"
#include "analysis/cascade/StageResponse.h"

namespace velmora::cascade {
namespace {

constexpr double GainToleranceDb = 1e-6;
constexpr double PhaseToleranceDeg = 1e-5;

struct ChainCase {
    std::string name;
    FilterForm form;
    Approximation approximation;
    double gain;
    analysis::OpAmp opamp;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// The realised response from the chain's input to the output of its `count`-th stage.
std::complex<double> Realised(const std::vector<analysis::TransferFunction>& tfs, std::size_t count, double f) {
    std::complex<double> h = 1;
    for (std::size_t i = 0; i < count; ++i) h *= tfs[i].num.AtJOmega(TwoPi * f) / tfs[i].den.AtJOmega(TwoPi * f);
    return h;
}

class NgspiceChain : public testing::TestWithParam<ChainCase> {
public:
    static inline double maxGainDeviationDb = 0;
    static inline double maxPhaseDeviationDeg = 0;
    static void TearDownTestSuite() {
        std::cout << "ngspice agreement over the chains: max |gain difference| " << maxGainDeviationDb
                  << " dB, max |phase difference| " << maxPhaseDeviationDeg << " degrees\n";
    }
};

TEST_P(NgspiceChain, AgreesWithTheRealisedResponseAtEveryStageOutput) {
    const std::string program = NGSPICE_PROGRAM;
    ASSERT_EQ(program.find("NOTFOUND"), std::string::npos)
        << "ngspice is not installed (Debian package ngspice, scripts/install-deps)";
    const ChainCase& c = GetParam();
    CascadeRequest r;
    r.form = c.form;
    r.approximation = c.approximation;
    r.fc = 1000;
    r.gain = c.gain;
    r.seriesC = 12;
    const CascadeDesign d = DesignCascade(r);
    ASSERT_FALSE(d.problem) << d.problem->message;

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-ngspice-chain-" + c.name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "chain.cir") << ChainNetlist(d, c.opamp, {10, 100e3, 20});
    const std::string command = "'" + program + "' -b -r '" + (dir / "chain.raw").string() + "' '" +
                                (dir / "chain.cir").string() + "' > '" + (dir / "ngspice.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "ngspice failed, see " << (dir / "ngspice.log");

    const std::vector<analysis::TransferFunction> tfs = ChainTransferFunctions(d.stages, c.opamp);
    const std::vector<StageCircuit> circuits = DescribeChain(d);
    for (std::size_t s = 0; s < circuits.size(); ++s) {
        const std::vector<analysis::AcPoint> points = analysis::ReadRawFile(dir / "chain.raw", "v(" + circuits[s].output + ")");
        ASSERT_EQ(points.size(), 81u) << circuits[s].output;
        for (const analysis::AcPoint& p : points) {
            const std::complex<double> ours = Realised(tfs, s + 1, p.f);
            const double gain = std::fabs(20 * std::log10(std::abs(ours) / std::abs(p.out)));
            const double phase = std::fabs(std::arg(ours / p.out)) * 180 / std::numbers::pi;
            EXPECT_LE(gain, GainToleranceDb) << circuits[s].output << " at " << p.f << " Hz";
            EXPECT_LE(phase, PhaseToleranceDeg) << circuits[s].output << " at " << p.f << " Hz";
            maxGainDeviationDb = std::max(maxGainDeviationDb, gain);
            maxPhaseDeviationDeg = std::max(maxPhaseDeviationDeg, phase);
        }
    }
    std::filesystem::remove_all(dir);
}

// Every type, both forms, odd orders (the first-order stage of each form), gains above and
// below 1, an ideal op-amp, a 1 MHz one and one barely faster than the chain.
INSTANTIATE_TEST_SUITE_P(
    Chains, NgspiceChain,
    testing::Values(
        ChainCase{"Butterworth6LowPassIdeal", FilterForm::LowPass, {ApproximationType::Butterworth, 6}, 1, {}},
        ChainCase{"Butterworth10LowPass1MHz", FilterForm::LowPass, {ApproximationType::Butterworth, 10}, 10,
                  analysis::OpAmp::SinglePole(1e6)},
        ChainCase{"Chebyshev5HighPass1MHz", FilterForm::HighPass, {ApproximationType::Chebyshev, 5, 1}, 2,
                  analysis::OpAmp::SinglePole(1e6)},
        ChainCase{"Chebyshev8LowPassSlowOpAmp", FilterForm::LowPass, {ApproximationType::Chebyshev, 8, 0.5}, 1,
                  analysis::OpAmp::SinglePole(50e3, 3e4)},
        ChainCase{"Bessel7LowPassSlowOpAmp", FilterForm::LowPass, {ApproximationType::Bessel, 7}, 0.5,
                  analysis::OpAmp::SinglePole(20e3, 3e4)},
        ChainCase{"Bessel9HighPassIdeal", FilterForm::HighPass, {ApproximationType::Bessel, 9, 0, BesselNorm::Delay}, 3,
                  {}},
        ChainCase{"LinkwitzRiley4HighPassIdeal", FilterForm::HighPass, {ApproximationType::LinkwitzRiley, 4}, 1, {}},
        ChainCase{"Butterworth1LowPass1MHz", FilterForm::LowPass, {ApproximationType::Butterworth, 1}, 4,
                  analysis::OpAmp::SinglePole(1e6)},
        ChainCase{"Butterworth3HighPassSlowOpAmp", FilterForm::HighPass, {ApproximationType::Butterworth, 3}, 1,
                  analysis::OpAmp::SinglePole(20e3, 3e4)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::cascade
