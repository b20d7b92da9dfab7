// ngspice's own noise analysis (.noise) as the oracle for the noise model: the same circuits,
// every source's output density, the total and the input-referred density at every sweep
// point, and the band totals. ngspice's E, F and G sources are noiseless, so the op-amp's
// en and in are each the noise of a 1 Ω resistor alone on a node, √(4kT·1 Ω), scaled by an
// E source in series with the + input and a G source into the inverting node; its 1/f part
// is the resistor's flicker noise kf/f (af = 0, so it needs no bias current). The single-pole
// op-amp's A0 ohms are a G source controlled by its own node: a noiseless conductance. The
// ideal op-amp is an E source of gain 1e9: it differs from ideal by the noise gain over 1e9,
// well below 1e-6, while a gain of 1e12 costs ngspice's solution about 1e-4 of en's density.
// Results come from the binary raw file (-r) with full double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/CircuitTopology.h"
#include "analysis/SpiceNetlist.h"
#include "analysis/noise/BandNoise.h"
#include "analysis/noise/NoiseDensity.h"

namespace velmora::analysis {
namespace {

// ngspice's Boltzmann constant (CODATA 2014) and its 0 °C, which it adds to `.options temp`.
constexpr double NgspiceBoltzmann = 1.38064852e-23;
constexpr double NgspiceCelsiusZero = 273.15;

struct OracleCase {
    std::string name;
    FilterForm form;
    FilterParts parts;
    OpAmp opamp;
    NoiseSources sources;  // en, in and corners; the temperature comes from `celsius`
    double celsius;
};

void PrintTo(const OracleCase& c, std::ostream* os) { *os << c.name; }

// The temperature at which our k gives ngspice's 4kT: the sources in the netlist are scaled
// with ngspice's k, so this accounts for the two constants' difference (3.5e-7 in power).
NoiseSources OurSources(const OracleCase& c) {
    NoiseSources s = c.sources;
    s.temperature = (c.celsius + NgspiceCelsiusZero) * NgspiceBoltzmann / BoltzmannConstant;
    return s;
}

std::string NodeName(Node node) {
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

// The 1 Ω resistor whose noise, scaled by `gain`, stands for one op-amp source; with a
// 1/f corner its flicker noise kf/f = 4kT·corner/f joins the thermal 4kT.
std::string NoiseResistor(const std::string& name, const std::string& node, double corner, double fourKT) {
    if (corner == 0) return name + ' ' + node + " 0 1\n";
    return name + ' ' + node + " 0 1 " + name + "flicker\n.model " + name + "flicker r (kf=" +
           SpiceNumber(fourKT * corner) + " af=0)\n";
}

std::string NoiseNetlist(const OracleCase& c, double from, double to, int perDecade) {
    const double fourKT = 4 * NgspiceBoltzmann * (c.celsius + NgspiceCelsiusZero);
    std::string net = "* Velmora noise check: " + c.name + "\nVIN in 0 DC 0 AC 1\n";
    for (const Branch& b : Topology(c.form)) {
        net += std::string(PartName(b.part)) + ' ' + NodeName(b.from) + ' ' + NodeName(b.to) + ' ' +
               SpiceNumber(ValueOf(c.parts, b.part)) + '\n';
    }
    net += NoiseResistor("REN", "en", c.sources.fce, fourKT);
    net += "EEN p 0 en 0 " + SpiceNumber(c.sources.en / std::sqrt(fourKT)) + '\n';
    net += NoiseResistor("RIN", "ni", c.sources.fci, fourKT);
    net += "GIN m 0 ni 0 " + SpiceNumber(c.sources.in / std::sqrt(fourKT)) + '\n';
    if (c.opamp.ideal) {
        net += "EOA out 0 p m 1e9\n";
    } else {
        net += "GOA 0 q p m 1\n";
        net += "GRP q 0 q 0 " + SpiceNumber(1 / c.opamp.a0) + '\n';
        net += "CP q 0 " + SpiceNumber(1 / (TwoPi * c.opamp.gbw)) + '\n';
        net += "EBUF out 0 q 0 1\n";
    }
    net += ".options temp=" + SpiceNumber(c.celsius) + '\n';
    net += ".noise v(out) VIN dec " + std::to_string(perDecade) + ' ' + SpiceNumber(from) + ' ' + SpiceNumber(to) + " 1\n";
    net += ".end\n";
    return net;
}

// Every plot of a binary raw file with real values: plot name → variable name → values.
using Plots = std::map<std::string, std::map<std::string, std::vector<double>>>;

Plots ReadRawFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Plots plots;
    std::size_t at = 0;
    while (true) {
        const std::size_t binary = raw.find("Binary:\n", at);
        if (binary == std::string::npos) return plots;
        std::istringstream header(raw.substr(at, binary - at));
        std::string plot;
        std::vector<std::string> names;
        int variables = 0, points = 0;
        bool listing = false;
        for (std::string line; std::getline(header, line);) {
            if (line.rfind("Plotname: ", 0) == 0) plot = line.substr(10);
            if (line.rfind("No. Variables:", 0) == 0) variables = std::stoi(line.substr(14));
            if (line.rfind("No. Points:", 0) == 0) points = std::stoi(line.substr(11));
            if (listing && !line.empty() && line[0] == '\t') {
                std::istringstream fields(line);
                int index;
                std::string name;
                fields >> index >> name;
                names.push_back(name);
            }
            if (line == "Variables:") listing = true;
        }
        const std::size_t begin = binary + 8, size = sizeof(double) * variables * points;
        if (names.size() != static_cast<std::size_t>(variables) || raw.size() < begin + size) return {};
        for (int p = 0; p < points; ++p) {
            for (int v = 0; v < variables; ++v) {
                double value;
                std::memcpy(&value, raw.data() + begin + sizeof(double) * (p * variables + v), sizeof value);
                plots[plot][names[v]].push_back(value);
            }
        }
        at = begin + size;
    }
}

// ngspice's name of a source's output density (V/√Hz) and of its band total (V).
std::string SpiceName(NoiseContributor c) {
    switch (c) {
    case NoiseContributor::En:
        return "ren";
    case NoiseContributor::In:
        return "rin";
    default: {
        std::string name(NoiseContributorName(c));
        name[0] = 'r';
        return name;
    }
    }
}

class NgspiceNoise : public testing::TestWithParam<OracleCase> {
public:
    static inline double maxDensityDeviation = 0;
    // Band powers, output (index 0) and input-referred (1): the largest relative difference
    // from ngspice's extrapolated total, the largest tolerance, and from its 400-point total.
    static inline double maxBandDeviation[2] = {};
    static inline double maxBandTolerance[2] = {};
    static inline double maxRawDeviation[2] = {};
    static void TearDownTestSuite() {
        std::cout << "ngspice noise agreement: max relative density difference " << maxDensityDeviation << "\n";
        for (const int i : {0, 1}) {
            std::cout << (i == 0 ? "output" : "input-referred")
                      << " band powers: max relative difference from ngspice's extrapolated total "
                      << maxBandDeviation[i] << " (tolerances up to " << maxBandTolerance[i]
                      << "), from its 400-point total " << maxRawDeviation[i] << "\n";
        }
    }

protected:
    // Runs ngspice on the case's netlist and returns its plots.
    Plots Run(const std::string& tag, double from, double to, int perDecade) {
        const std::string program = NGSPICE_PROGRAM;
        if (program.find("NOTFOUND") != std::string::npos) {
            ADD_FAILURE() << "ngspice is not installed (Debian package ngspice, scripts/install-deps)";
            return {};
        }
        const OracleCase& c = GetParam();
        const std::filesystem::path dir =
            std::filesystem::path(testing::TempDir()) / ("velmora-noise-" + c.name + "-" + tag);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "noise.cir") << NoiseNetlist(c, from, to, perDecade);
        const std::string command = "'" + program + "' -b -r '" + (dir / "noise.raw").string() + "' '" +
                                    (dir / "noise.cir").string() + "' > '" + (dir / "ngspice.log").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "ngspice failed, see " << (dir / "ngspice.log");
            return {};
        }
        Plots plots = ReadRawFile(dir / "noise.raw");
        std::filesystem::remove_all(dir);
        return plots;
    }
};

double Relative(double ours, double theirs) { return ours == theirs ? 0 : std::fabs(ours / theirs - 1); }

TEST_P(NgspiceNoise, EverySourcesDensityAgreesAtEverySweepPoint) {
    const OracleCase& c = GetParam();
    const double fo = NaturalFrequency(c.form, c.parts);
    const Plots plots = Run("density", fo / 100, fo * 100, 5);
    ASSERT_EQ(plots.count("Noise Spectral Density Curves"), 1u);
    const auto& spectrum = plots.at("Noise Spectral Density Curves");
    const std::vector<double>& f = spectrum.at("frequency");
    ASSERT_EQ(f.size(), 21u);
    for (std::size_t k = 0; k < f.size(); ++k) {
        const NoiseDensities d = NoiseDensity(c.form, c.parts, c.opamp, OurSources(c), f[k]);
        const auto compare = [&](double ours, const std::string& name) {
            ASSERT_EQ(spectrum.count(name), 1u) << name;
            const double deviation = Relative(ours, spectrum.at(name)[k]);
            EXPECT_LE(deviation, 1e-6) << name << " at " << f[k] << " Hz";
            maxDensityDeviation = std::max(maxDensityDeviation, deviation);
        };
        for (const NoiseContributor s : NoiseContributors(c.form)) {
            compare(d.perSource[ContributorIndex(s)], "onoise_" + SpiceName(s));
        }
        compare(d.output, "onoise_spectrum");
        compare(d.input, "inoise_spectrum");
    }
}

// ngspice integrates each source's power between its sweep points as a power law of f: exact
// for a power law, an error of O(h²) (h the step in ln f) where the density bends. The
// input-referred total is only O(h): ngspice refers the previous point's density to the
// input through the new point's gain. Richardson's extrapolation from 200 and 400 points a
// decade, P400 + (P400 − P200)/(2^order − 1), removes that leading error; what it leaves
// (the next order) stays below a tenth of |P200 − P400| for Q up to 10, and the densities'
// agreement adds 2e-6 (1e-6 each, squared into power). The largest difference from ngspice's
// own 400-point figure is printed too.
TEST_P(NgspiceNoise, BandTotalsAgreeWithinNgspicesQuadratureError) {
    const OracleCase& c = GetParam();
    const double fo = NaturalFrequency(c.form, c.parts);
    const Plots coarse = Run("coarse", fo / 100, fo * 100, 200);
    const Plots fine = Run("fine", fo / 100, fo * 100, 400);
    ASSERT_EQ(coarse.count("Integrated Noise"), 1u);
    ASSERT_EQ(fine.count("Integrated Noise"), 1u);
    const std::vector<double>& f = fine.at("Noise Spectral Density Curves").at("frequency");
    const auto result = IntegrateNoise(c.form, c.parts, c.opamp, OurSources(c), {f.front(), f.back()});
    ASSERT_TRUE(std::holds_alternative<BandNoise>(result));
    const BandNoise& ours = std::get<BandNoise>(result);

    const auto compare = [&](double oursRms, const std::string& name, int order) {
        ASSERT_EQ(fine.at("Integrated Noise").count(name), 1u) << name;
        const double p400 = std::pow(fine.at("Integrated Noise").at(name)[0], 2);
        const double p200 = std::pow(coarse.at("Integrated Noise").at(name)[0], 2);
        const double power = oursRms * oursRms;
        if (p400 == 0 && power == 0) return;
        const double extrapolated = p400 + (p400 - p200) / ((1 << order) - 1);
        const double tolerance = std::fabs(p200 - p400) / 10 / p400 + 2e-6;
        const double deviation = std::fabs(power / extrapolated - 1);
        EXPECT_LE(deviation, tolerance) << name << ": ngspice " << p200 << " and " << p400 << " V², ours " << power;
        const int i = order == 2 ? 0 : 1;
        maxBandDeviation[i] = std::max(maxBandDeviation[i], deviation);
        maxBandTolerance[i] = std::max(maxBandTolerance[i], tolerance);
        maxRawDeviation[i] = std::max(maxRawDeviation[i], std::fabs(power / p400 - 1));
    };
    for (const NoiseContributor s : NoiseContributors(c.form)) {
        compare(ours.rms_v[ContributorIndex(s)], "v(onoise_total_" + SpiceName(s) + ")", 2);
    }
    compare(ours.output_rms_v, "v(onoise_total)", 2);
    compare(std::get<double>(ours.input_rms_v), "v(inoise_total)", 1);
}

// Both forms, Q from 0.5 to 10, gains from 0.2 to 10, 100 Ω to 10 MΩ; each with an ideal
// op-amp, a 1 MHz one and one barely faster than the filter; op-amp noise from a quiet
// bipolar to a FET, 1/f corners in the band, at −40, 25 and 85 °C.
std::vector<OracleCase> Cases() {
    struct Circuit {
        const char* name;
        FilterForm form;
        FilterParts parts;
    };
    const Circuit circuits[] = {
        {"LowPassQ05", FilterForm::LowPass, {10e3, 10e3, 10e3, 22.5e-9, 10e-9, 0}},
        {"LowPassDesigned", FilterForm::LowPass, {13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0}},
        {"LowPassQ10", FilterForm::LowPass, {13e3, 13e3, 18e3, 330e-9, 330e-12, 0}},
        {"LowPassMegohmsGain10", FilterForm::LowPass, {1e6, 10e6, 4.7e6, 100e-12, 10e-12, 0}},
        {"HighPassQ05", FilterForm::HighPass, {10e3, 22.5e3, 0, 10e-9, 10e-9, 10e-9}},
        {"HighPassDesigned", FilterForm::HighPass, {5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9}},
        {"HighPassQ10", FilterForm::HighPass, {510, 510e3, 0, 10e-9, 10e-9, 10e-9}},
        {"HighPassGainFifth", FilterForm::HighPass, {1e3, 10e3, 0, 2e-6, 10e-6, 4.7e-6}},
    };
    std::vector<OracleCase> cases;
    for (const Circuit& c : circuits) {
        const double fo = NaturalFrequency(c.form, c.parts);
        const NoiseSources bipolar{3e-9, 1e-12, fo / 10, fo / 3, 0};
        const NoiseSources fet{12e-9, 5e-15, fo / 4, 0, 0};
        cases.push_back({std::string(c.name) + "Ideal", c.form, c.parts, OpAmp::Ideal(), bipolar, 25});
        cases.push_back({std::string(c.name) + "Gbw1MHz", c.form, c.parts, OpAmp::SinglePole(1e6), fet, 85});
        cases.push_back({std::string(c.name) + "SlowOpAmp", c.form, c.parts, OpAmp::SinglePole(20 * fo, 3e4), bipolar, -40});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Circuits, NgspiceNoise, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::analysis
