// The noise model's pieces: the source table, the transfers against a direct solve of the
// nodal equations and against the response, the densities and the sweep's columns.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "AnalysisCircuits.h"
#include "analysis/NodalEquations.h"
#include "filter/FormParts.h"
#include "analysis/Response.h"
#include "analysis/TransferFunction.h"
#include "analysis/noise/NoiseDensity.h"
#include "analysis/noise/NoiseSweep.h"
#include "analysis/noise/NoiseTransfers.h"

namespace velmora::analysis {
namespace {

using testing_support::Circuit;
using testing_support::Circuits;

// All four op-amp noise terms are non-zero and the temperature is off the default, so every term
// of the model takes part.
const NoiseSources SomeOpAmp{7e-9, 0.5e-12, 200, 1000, KelvinFromCelsius(40)};

// Contributor names in the order NoiseContributors returns them.
std::vector<std::string_view> Names(FilterForm form) {
    std::vector<std::string_view> names;
    for (const NoiseContributor c : NoiseContributors(form)) names.push_back(NoiseContributorName(c));
    return names;
}

// Contributors are the form's resistors in FormParts order, then en and in. The high-pass lists no
// R3.
TEST(NoiseContributors, AreTheFormsResistorsThenEnAndIn) {
    EXPECT_EQ(Names(FilterForm::LowPass), (std::vector<std::string_view>{"R1", "R2", "R3", "en", "in"}));
    EXPECT_EQ(Names(FilterForm::HighPass), (std::vector<std::string_view>{"R1", "R2", "en", "in"}));
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        std::vector<Part> resistors, formResistors;
        for (const NoiseContributor c : NoiseContributors(form)) {
            // NoisyResistor yields a Part only for resistor contributors. en and in yield nothing
            // and are left out.
            if (const auto r = NoisyResistor(c)) resistors.push_back(*r);
        }
        for (const Part p : FormParts(form)) {
            if (IsResistor(p)) formResistors.push_back(p);
        }
        EXPECT_EQ(resistors, formResistors);
    }
}

TEST(NoiseSources, DefaultToANoiselessOpAmpAt25Celsius) {
    const NoiseSources sources;
    EXPECT_EQ(sources.en, 0);
    EXPECT_EQ(sources.in, 0);
    EXPECT_EQ(sources.fce, 0);
    EXPECT_EQ(sources.fci, 0);
    // Exact equality, because the default is the 25 °C conversion itself.
    EXPECT_EQ(sources.temperature, 298.15);
    EXPECT_EQ(KelvinFromCelsius(25), DefaultNoiseTemperature);
}

// A shared circuit paired with one op-amp model, named for gtest.
struct ModelCase {
    std::string name;
    Circuit circuit;
    OpAmp opamp;
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class NoiseModel : public testing::TestWithParam<ModelCase> {};

// One source alone, solved directly: the nodal equations with that excitation on the
// right-hand side and V_out by Cramer's rule, the input at 0 V.
std::complex<double> DirectTransfer(const ModelCase& m, NoiseContributor c, double f) {
    // The Laplace variable on the imaginary axis: s = j·2πf.
    const std::complex<double> s(0, TwoPi * f);
    NodalSystem<std::complex<double>> sys = AssembleNodal(m.circuit.form, m.circuit.parts, m.opamp, s);
    // Clearing the right-hand side grounds the input, so only the injected source drives the
    // circuit.
    for (auto& r : sys.rhs) r = 0;
    // Only nodes A and M have rows 0 and 1. Current into any other node adds nothing to the
    // system.
    const auto inject = [&](Node node, double current) {
        if (node == Node::A) sys.rhs[0] += current;
        if (node == Node::M) sys.rhs[1] += current;
    };
    // A resistor's noise enters as a unit current leaving its from node and entering its to node.
    // This is repeated for each branch holding that part.
    if (const auto resistor = NoisyResistor(c)) {
        for (const Branch& b : Topology(m.circuit.form)) {
            if (b.part != *resistor) continue;
            inject(b.from, 1);
            inject(b.to, -1);
        }
    } else if (c == NoiseContributor::En) {
        // en drives row 2 of the system with a unit value.
        sys.rhs[2] = 1;
    } else {
        // in enters as a unit current into node M.
        inject(Node::M, 1);
    }
    // SolveOutput returns Cramer's numerator and denominator for V_out. Their quotient is the
    // transfer.
    const auto [num, den] = SolveOutput(sys);
    return num / den;
}

// Each modelled transfer is its source polynomial over the shared denominator, evaluated at jω. It
// must match the direct solve to a relative 1e-12 from 0.001·fo to 1000·fo.
TEST_P(NoiseModel, EachTransferAgreesWithADirectSolveOfThatSourceAlone) {
    const ModelCase& m = GetParam();
    const NoiseTransfers t = BuildNoiseTransfers(m.circuit.form, m.circuit.parts, m.opamp);
    const double fo = NaturalFrequency(m.circuit.form, m.circuit.parts);
    for (const double ratio : {0.001, 0.3, 1.0, 2.0, 1000.0}) {
        const double w = TwoPi * fo * ratio;
        for (const NoiseContributor c : NoiseContributors(m.circuit.form)) {
            const std::complex<double> ours = t.source[ContributorIndex(c)].AtJOmega(w) / t.den.AtJOmega(w);
            const std::complex<double> direct = DirectTransfer(m, c, fo * ratio);
            EXPECT_NEAR(std::abs(ours - direct) / std::abs(direct), 0, 1e-12)
                << NoiseContributorName(c) << " at f/fo " << ratio;
        }
    }
    // The high-pass's R3 transfer is the zero polynomial: degree 0 with a zero coefficient.
    if (m.circuit.form == FilterForm::HighPass) {
        EXPECT_EQ(t.source[ContributorIndex(NoiseContributor::R3)].Degree(), 0);
        EXPECT_EQ(t.source[ContributorIndex(NoiseContributor::R3)].c[0], 0);
    }
}

// Exact coefficient equality: the input transfer and the denominator are the response's own, not a
// separate derivation.
TEST_P(NoiseModel, SharesTheResponsesRationalFunction) {
    const ModelCase& m = GetParam();
    const NoiseTransfers t = BuildNoiseTransfers(m.circuit.form, m.circuit.parts, m.opamp);
    const TransferFunction tf = BuildTransferFunction(m.circuit.form, m.circuit.parts, m.opamp);
    EXPECT_EQ(t.input.c, tf.num.c);
    EXPECT_EQ(t.den.c, tf.den.c);
}

// The sources are independent, so powers add; the input-referred density is the output's
// over the response's gain; the resistors' power goes with the temperature.
TEST_P(NoiseModel, DensitiesAddAsPowersAndReferToTheInputThroughTheResponse) {
    const ModelCase& m = GetParam();
    const FilterForm form = m.circuit.form;
    const double fo = NaturalFrequency(form, m.circuit.parts);
    // Doubling the absolute temperature doubles resistor noise power. Resistor densities therefore
    // grow by √2, while en and in stay the same.
    NoiseSources hot = SomeOpAmp;
    hot.temperature = 2 * SomeOpAmp.temperature;
    for (const double ratio : {0.01, 0.9, 1.0, 1.1, 100.0}) {
        const double f = fo * ratio;
        const NoiseDensities d = NoiseDensity(form, m.circuit.parts, m.opamp, SomeOpAmp, f);
        const NoiseDensities doubled = NoiseDensity(form, m.circuit.parts, m.opamp, hot, f);
        EXPECT_EQ(d.f_hz, f);
        double total = 0;
        for (const NoiseContributor c : NoiseContributors(form)) {
            const std::size_t i = ContributorIndex(c);
            total += d.perSource[i] * d.perSource[i];
            const double heated = NoisyResistor(c) ? std::sqrt(2.0) : 1.0;
            EXPECT_NEAR(doubled.perSource[i] / d.perSource[i] / heated, 1, 1e-14) << NoiseContributorName(c);
        }
        // Independent sources: the output power is the sum of the per-source powers.
        EXPECT_NEAR(d.output * d.output / total, 1, 1e-14);
        const double gain = std::abs(Response(form, m.circuit.parts, m.opamp, f));
        // The input-referred density times |H| gives back the output density.
        EXPECT_NEAR(d.input * gain / d.output, 1, 1e-12);
        if (form == FilterForm::HighPass) {
            EXPECT_EQ(d.perSource[ContributorIndex(NoiseContributor::R3)], 0);
        }
    }
}

// en(f)² = en²(1 + fce/f): at the corner the op-amp's noise power is twice the white one.
TEST_P(NoiseModel, OneOverFCornersDoubleThePowerAtTheCorner) {
    // The corner is placed at fo/7 and evaluated there, so 1 + fce/f = 2. The same law is applied
    // to in with fci.
    const ModelCase& m = GetParam();
    const FilterForm form = m.circuit.form;
    const double fo = NaturalFrequency(form, m.circuit.parts);
    NoiseSources white = SomeOpAmp;
    white.fce = white.fci = 0;
    for (const auto& [corner, source] : {std::pair{&NoiseSources::fce, NoiseContributor::En},
                                        std::pair{&NoiseSources::fci, NoiseContributor::In}}) {
        NoiseSources pink = white;
        // A pointer to member selects fce or fci, so one loop tests both corners.
        pink.*corner = fo / 7;
        const std::size_t i = ContributorIndex(source);
        const double withCorner = NoiseDensity(form, m.circuit.parts, m.opamp, pink, fo / 7).perSource[i];
        const double without = NoiseDensity(form, m.circuit.parts, m.opamp, white, fo / 7).perSource[i];
        EXPECT_NEAR(withCorner * withCorner / (without * without), 2, 1e-14) << NoiseContributorName(source);
    }
}

TEST_P(NoiseModel, SweepColumnsAreTheDensitiesAtTheResponsesFrequencies) {
    const ModelCase& m = GetParam();
    const FilterForm form = m.circuit.form;
    const double fo = NaturalFrequency(form, m.circuit.parts);
    // 77 points from fo/100 to fo·100, the same grid the response Sweep is asked for.
    const NoiseSweep sweep = SweepNoise(form, m.circuit.parts, m.opamp, SomeOpAmp, fo / 100, fo * 100, 77);
    const std::vector<SweepPoint> response = Sweep(form, m.circuit.parts, m.opamp, fo / 100, fo * 100, 77);
    ASSERT_EQ(sweep.f_hz.size(), 77u);
    ASSERT_EQ(sweep.output.size(), 77u);
    ASSERT_EQ(sweep.input.size(), 77u);
    for (const NoiseContributor c : NoiseContributors(form)) ASSERT_EQ(sweep.perSource[ContributorIndex(c)].size(), 77u);
    if (form == FilterForm::HighPass) {
        // The R3 slot exists in the high-pass's per-source array but holds no column.
        EXPECT_TRUE(sweep.perSource[ContributorIndex(NoiseContributor::R3)].empty());
    }
    for (std::size_t k = 0; k < 77; ++k) {
        // The noise sweep must reuse the response's frequencies exactly, not merely approximate
        // them.
        EXPECT_EQ(sweep.f_hz[k], response[k].f_hz);
        const NoiseDensities d = NoiseDensity(form, m.circuit.parts, m.opamp, SomeOpAmp, sweep.f_hz[k]);
        EXPECT_NEAR(sweep.output[k] / d.output, 1, 1e-14);
        EXPECT_NEAR(sweep.input[k] / d.input, 1, 1e-14);
        for (const NoiseContributor c : NoiseContributors(form)) {
            EXPECT_NEAR(sweep.perSource[ContributorIndex(c)][k] / d.perSource[ContributorIndex(c)], 1, 1e-14);
        }
    }
    // The grid's ends land exactly on the requested limits.
    EXPECT_EQ(sweep.f_hz.front(), fo / 100);
    EXPECT_EQ(sweep.f_hz.back(), fo * 100);
}

// The same pair of op-amp models per circuit as the band tests use: ideal, and a single pole at
// 20·fo.
std::vector<ModelCase> ModelCases() {
    std::vector<ModelCase> cases;
    for (const Circuit& c : Circuits()) {
        const double fo = NaturalFrequency(c.form, c.parts);
        cases.push_back({c.name + "Ideal", c, OpAmp::Ideal()});
        cases.push_back({c.name + "SlowOpAmp", c, OpAmp::SinglePole(20 * fo, 3e4)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Circuits, NoiseModel, testing::ValuesIn(ModelCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::analysis
