// The standard results the noise model must reproduce: the low-pass's noise at DC, the
// noise bandwidth of its input resistor, and how the noise scales with the impedance level.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <variant>

#include "AnalysisCircuits.h"
#include "analysis/Response.h"
#include "analysis/noise/BandNoise.h"
#include "analysis/noise/ImpedanceScaling.h"
#include "analysis/noise/NoiseDensity.h"

namespace velmora::analysis {
namespace {

using testing_support::Circuit;
using testing_support::Circuits;

// Op-amp noise of a typical bipolar and a typical FET input, at 25 °C and at 85 °C.
const NoiseSources Bipolar{4e-9, 1e-12, 0, 0, DefaultNoiseTemperature};
const NoiseSources Fet{15e-9, 2e-15, 0, 0, KelvinFromCelsius(85)};

double Power(const NoiseDensities& d, NoiseContributor c) { return std::pow(d.perSource[ContributorIndex(c)], 2); }

std::vector<Circuit> LowPassCircuits() {
    std::vector<Circuit> lowPass;
    for (const Circuit& c : Circuits()) {
        if (c.form == FilterForm::LowPass) lowPass.push_back(c);
    }
    return lowPass;
}

class LowPassNoise : public testing::TestWithParam<Circuit> {};

// vo² = 4kT[R2²/R1 + R2 + R3(1+H)²] + en²(1+H)² + in²(R2 + R3 + R2·R3/R1)² at DC with an
// ideal op-amp. 1e-9·fo is DC to about 1e-15 of the power, even where a transfer's zero
// lies a decade below fo.
TEST_P(LowPassNoise, MatchesTheClosedFormAtDc) {
    const FilterParts& p = GetParam().parts;
    const double H = p.R2 / p.R1;
    for (const NoiseSources& sources : {Bipolar, Fet}) {
        const double fourKT = 4 * BoltzmannConstant * sources.temperature;
        const double f = NaturalFrequency(FilterForm::LowPass, p) * 1e-9;
        const NoiseDensities d = NoiseDensity(FilterForm::LowPass, p, OpAmp::Ideal(), sources, f);
        EXPECT_NEAR(Power(d, NoiseContributor::R1) / (fourKT * p.R2 * p.R2 / p.R1), 1, 1e-11);
        EXPECT_NEAR(Power(d, NoiseContributor::R2) / (fourKT * p.R2), 1, 1e-11);
        EXPECT_NEAR(Power(d, NoiseContributor::R3) / (fourKT * p.R3 * (1 + H) * (1 + H)), 1, 1e-11);
        const double en2 = sources.en * sources.en * (1 + H) * (1 + H);
        EXPECT_NEAR(Power(d, NoiseContributor::En) / en2, 1, 1e-11);
        const double inGain = p.R2 + p.R3 + p.R2 * p.R3 / p.R1;
        const double in2 = sources.in * sources.in * inGain * inGain;
        EXPECT_NEAR(Power(d, NoiseContributor::In) / in2, 1, 1e-11);
        const double total = fourKT * (p.R2 * p.R2 / p.R1 + p.R2 + p.R3 * (1 + H) * (1 + H)) + en2 + in2;
        EXPECT_NEAR(d.output * d.output / total, 1, 1e-11);
    }
}

// R1 sits in series with the input, so its noise has the input's own transfer, and its
// power from 0 Hz to infinity is 4kT·R1·H²·(π/2)·fo·Q (the second-order noise bandwidth).
TEST_P(LowPassNoise, InputResistorHasTheInputsTransferAndItsNoiseBandwidth) {
    const FilterParts& p = GetParam().parts;
    const SecondOrder r = AnalyseParts(FilterForm::LowPass, p);
    const double fourKT = 4 * BoltzmannConstant * Bipolar.temperature;
    for (const double ratio : {0.01, 0.5, 1.0, 1.3, 20.0}) {
        const double f = r.fo * ratio;
        const NoiseDensities d = NoiseDensity(FilterForm::LowPass, p, OpAmp::Ideal(), Bipolar, f);
        const double gain = std::abs(Response(FilterForm::LowPass, p, OpAmp::Ideal(), f));
        EXPECT_NEAR(d.perSource[ContributorIndex(NoiseContributor::R1)] / (std::sqrt(fourKT * p.R1) * gain), 1, 1e-12);
    }
    const NoiseSources resistorsOnly{};
    const auto band = IntegrateNoise(FilterForm::LowPass, p, OpAmp::Ideal(), resistorsOnly,
                                     {0, std::numeric_limits<double>::infinity()});
    ASSERT_TRUE(std::holds_alternative<BandNoise>(band));
    const double rms = std::get<BandNoise>(band).rms_v[ContributorIndex(NoiseContributor::R1)];
    const double expected = fourKT * p.R1 * r.H * r.H * (std::numbers::pi / 2) * r.fo * r.Q;
    EXPECT_NEAR(rms * rms / expected, 1, NoiseBandRelativeError);
}

INSTANTIATE_TEST_SUITE_P(Circuits, LowPassNoise, testing::ValuesIn(LowPassCircuits()),
                         [](const auto& info) { return info.param.name; });

// Every resistor times k and every capacitor over k keeps fo, Q and H: the resistors' noise
// power grows by k, in's by k², and en's stays, at every frequency and over a band.
struct ScalingCase {
    std::string name;
    Circuit circuit;
    OpAmp opamp;
    double k;
};

void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }

class ImpedanceScalingLaw : public testing::TestWithParam<ScalingCase> {};

TEST_P(ImpedanceScalingLaw, ResistorsScaleByKCurrentNoiseByKSquaredVoltageNoiseNot) {
    const ScalingCase& s = GetParam();
    const FilterForm form = s.circuit.form;
    const FilterParts scaled = ScaleImpedance(form, s.circuit.parts, s.k);
    const auto law = [&](NoiseContributor c) {
        if (c == NoiseContributor::En) return 1.0;
        return c == NoiseContributor::In ? s.k * s.k : s.k;
    };
    const NoiseSources sources{5e-9, 1e-12, 100, 300, DefaultNoiseTemperature};
    const double fo = NaturalFrequency(form, s.circuit.parts);
    for (const double ratio : {0.01, 0.7, 1.0, 3.0, 100.0}) {
        const NoiseDensities before = NoiseDensity(form, s.circuit.parts, s.opamp, sources, fo * ratio);
        const NoiseDensities after = NoiseDensity(form, scaled, s.opamp, sources, fo * ratio);
        for (const NoiseContributor c : NoiseContributors(form)) {
            EXPECT_NEAR(Power(after, c) / Power(before, c) / law(c), 1, 1e-12) << NoiseContributorName(c) << " at f/fo "
                                                                             << ratio;
        }
    }
    const FrequencyBand band{fo / 100, fo * 100};
    const BandNoise before = std::get<BandNoise>(IntegrateNoise(form, s.circuit.parts, s.opamp, sources, band));
    const BandNoise after = std::get<BandNoise>(IntegrateNoise(form, scaled, s.opamp, sources, band));
    for (const NoiseContributor c : NoiseContributors(form)) {
        const std::size_t i = ContributorIndex(c);
        EXPECT_NEAR(std::pow(after.rms_v[i] / before.rms_v[i], 2) / law(c), 1, 4 * NoiseBandRelativeError)
            << NoiseContributorName(c);
    }
}

std::vector<ScalingCase> ScalingCases() {
    std::vector<ScalingCase> cases;
    for (const Circuit& c : Circuits()) {
        const double fo = NaturalFrequency(c.form, c.parts);
        cases.push_back({c.name + "IdealTenth", c, OpAmp::Ideal(), 0.1});
        cases.push_back({c.name + "SlowOpAmpTimesThree", c, OpAmp::SinglePole(30 * fo, 3e4), 3});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Circuits, ImpedanceScalingLaw, testing::ValuesIn(ScalingCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::analysis
