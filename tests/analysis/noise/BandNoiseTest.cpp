// The band RMS: open ends where the integral converges, a clear verdict where it does not,
// and the figures' internal consistency.
#include "analysis/noise/BandNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AnalysisCircuits.h"
#include "analysis/noise/ImpedanceScaling.h"

namespace velmora::analysis {
namespace {

using testing_support::Circuit;
using testing_support::Circuits;

// Passed as a band's upper end to request the open integral to infinity. IntegrateNoise then
// returns either a figure or a NoiseDivergence at BandEnd::Infinity.
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Fixed part sets for the convergence table and the impedance-scaling tests. Each ConvergenceCase
// picks one of them by its form.
const FilterParts LowPass{13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
const FilterParts HighPass{5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};

// One row of the convergence table. output names the source and end at which the output noise must
// diverge, and is empty when a finite figure is expected. input does the same for the
// input-referred noise and is checked only when the output converges.
struct ConvergenceCase {
    const char* name;
    FilterForm form;
    OpAmp opamp;
    NoiseSources sources;
    FrequencyBand band;
    std::optional<NoiseDivergence> output;
    std::optional<NoiseDivergence> input;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ConvergenceCase& c, std::ostream* os) { *os << c.name; }

class BandConvergence : public testing::TestWithParam<ConvergenceCase> {};

// A divergent output replaces the whole result. A finite output can still carry a divergent
// input_rms_v, because the input-referred density is the output's divided by the response's gain,
// and that gain can fall to zero at a band end.
TEST_P(BandConvergence, GivesAFigureExactlyWhereTheIntegralConverges) {
    const ConvergenceCase& c = GetParam();
    const FilterParts& parts = c.form == FilterForm::LowPass ? LowPass : HighPass;
    const auto result = IntegrateNoise(c.form, parts, c.opamp, c.sources, c.band);
    // The expected divergence must name both the offending source and the end at which it blows
    // up. Nothing else is checked for such a case.
    if (c.output) {
        ASSERT_TRUE(std::holds_alternative<NoiseDivergence>(result));
        EXPECT_EQ(std::get<NoiseDivergence>(result).source, c.output->source);
        EXPECT_EQ(std::get<NoiseDivergence>(result).end, c.output->end);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<BandNoise>(result));
    const BandNoise& noise = std::get<BandNoise>(result);
    EXPECT_TRUE(std::isfinite(noise.output_rms_v) && noise.output_rms_v > 0);
    if (c.input) {
        ASSERT_TRUE(std::holds_alternative<NoiseDivergence>(noise.input_rms_v));
        EXPECT_EQ(std::get<NoiseDivergence>(noise.input_rms_v).source, c.input->source);
        EXPECT_EQ(std::get<NoiseDivergence>(noise.input_rms_v).end, c.input->end);
    } else {
        ASSERT_TRUE(std::holds_alternative<double>(noise.input_rms_v));
        EXPECT_TRUE(std::isfinite(std::get<double>(noise.input_rms_v)));
    }
}

// The two op-amp models the table varies: ideal, and a single pole at 1 MHz gain-bandwidth.
const OpAmp Ideal = OpAmp::Ideal();
const OpAmp Gbw1MHz = OpAmp::SinglePole(1e6);
// Default NoiseSources is a noiseless op-amp, so only the resistors contribute.
const NoiseSources Quiet{};
// en and in without 1/f corners. VoltageCorner and CurrentCorner add a 100 Hz corner to one of
// them, which makes that source's integral from 0 Hz diverge. CornerWithoutNoise has corners on
// zero noise, so nothing diverges.
const NoiseSources White{5e-9, 1e-12, 0, 0, DefaultNoiseTemperature};
const NoiseSources VoltageCorner{5e-9, 1e-12, 100, 0, DefaultNoiseTemperature};
const NoiseSources CurrentCorner{5e-9, 1e-12, 0, 100, DefaultNoiseTemperature};
const NoiseSources CornerWithoutNoise{0, 0, 100, 100, DefaultNoiseTemperature};
// Short names for the two open ends a NoiseDivergence can report.
constexpr BandEnd Zero = BandEnd::ZeroHertz;
constexpr BandEnd Top = BandEnd::Infinity;
using C = NoiseContributor;

// The low-pass's |H| falls at infinity, so its input-referred noise diverges there; the
// high-pass's falls at 0 Hz. An ideal op-amp passes en at a noise gain of 1 (low-pass) or
// 1 + C1/C3… (high-pass) all the way up; a single pole rolls it off.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandConvergence,
    testing::Values(
        ConvergenceCase{"LowPassResistorsOnlyZeroToInfinity", FilterForm::LowPass, Ideal, Quiet, {0, Infinity}, {}, {{C::R1, Top}}},
        ConvergenceCase{"LowPassEnIdealToInfinity", FilterForm::LowPass, Ideal, White, {0, Infinity}, {{C::En, Top}}, {}},
        ConvergenceCase{"LowPassEnSinglePoleToInfinity", FilterForm::LowPass, Gbw1MHz, White, {0, Infinity}, {}, {{C::R1, Top}}},
        ConvergenceCase{"LowPassFromZeroToFinite", FilterForm::LowPass, Ideal, White, {0, 20e3}, {}, {}},
        ConvergenceCase{"LowPassEnCornerFromZero", FilterForm::LowPass, Gbw1MHz, VoltageCorner, {0, 20e3}, {{C::En, Zero}}, {}},
        ConvergenceCase{"LowPassInCornerFromZero", FilterForm::LowPass, Gbw1MHz, CurrentCorner, {0, 20e3}, {{C::In, Zero}}, {}},
        ConvergenceCase{"LowPassCornersOfSilentSources", FilterForm::LowPass, Ideal, CornerWithoutNoise, {0, 20e3}, {}, {}},
        ConvergenceCase{"LowPassCornerAboveZero", FilterForm::LowPass, Gbw1MHz, VoltageCorner, {1, 20e3}, {}, {}},
        ConvergenceCase{"HighPassEnIdealToInfinity", FilterForm::HighPass, Ideal, White, {10, Infinity}, {{C::En, Top}}, {}},
        ConvergenceCase{"HighPassResistorsIdealToInfinity", FilterForm::HighPass, Ideal, Quiet, {10, Infinity}, {}, {}},
        ConvergenceCase{"HighPassEnSinglePoleToInfinity", FilterForm::HighPass, Gbw1MHz, White, {10, Infinity}, {}, {{C::En, Top}}},
        ConvergenceCase{"HighPassFromZero", FilterForm::HighPass, Gbw1MHz, White, {0, Infinity}, {}, {{C::R1, Zero}}},
        ConvergenceCase{"HighPassEnCornerFromZero", FilterForm::HighPass, Gbw1MHz, VoltageCorner, {0, 1e3}, {{C::En, Zero}}, {}},
        ConvergenceCase{"HighPassFinite", FilterForm::HighPass, Ideal, VoltageCorner, {10, 100e3}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A shared test circuit paired with one op-amp model, named for gtest.
struct BandCase {
    std::string name;
    Circuit circuit;
    OpAmp opamp;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandFigures : public testing::TestWithParam<BandCase> {};

// Every source is non-zero here, with both corners and a 50 °C temperature. The bands below all
// start above 0 Hz, so the corners never diverge.
const NoiseSources Pink{6e-9, 0.8e-12, 30, 200, KelvinFromCelsius(50)};

// EXPECT is used rather than ASSERT because ASSERT cannot appear in a function returning a value.
// On a divergent result, std::get throws std::bad_variant_access, which gtest reports as a
// failure.
BandNoise Integrate(const BandCase& c, const FrequencyBand& band) {
    const auto result = IntegrateNoise(c.circuit.form, c.circuit.parts, c.opamp, Pink, band);
    EXPECT_TRUE(std::holds_alternative<BandNoise>(result));
    return std::get<BandNoise>(result);
}

double Power(double rms) { return rms * rms; }

// The sources are independent, so per-source powers add up to the output power. Each share is that
// source's power over the total, which makes the shares sum to 1.
TEST_P(BandFigures, SourcesAddUpToTheTotalAndSharesToOne) {
    const BandCase& c = GetParam();
    const double fo = NaturalFrequency(c.circuit.form, c.circuit.parts);
    const BandNoise noise = Integrate(c, {fo / 100, fo * 100});
    double power = 0, shares = 0;
    for (const NoiseContributor s : NoiseContributors(c.circuit.form)) {
        const std::size_t i = ContributorIndex(s);
        EXPECT_GT(noise.rms_v[i], 0);
        EXPECT_NEAR(noise.share[i], Power(noise.rms_v[i]) / Power(noise.output_rms_v), 1e-15);
        power += Power(noise.rms_v[i]);
        shares += noise.share[i];
    }
    EXPECT_NEAR(power / Power(noise.output_rms_v), 1, 1e-14);
    EXPECT_NEAR(shares, 1, 1e-14);
    // The high-pass has no R3, so R3's slot in the fixed-size array must stay exactly zero.
    if (c.circuit.form == FilterForm::HighPass) {
        EXPECT_EQ(noise.rms_v[ContributorIndex(NoiseContributor::R3)], 0);
    }
}

// Powers over adjacent bands add, for every source and referred to the input, whichever
// way the intervals fall.
TEST_P(BandFigures, AdjacentBandsAdd) {
    const BandCase& c = GetParam();
    const double fo = NaturalFrequency(c.circuit.form, c.circuit.parts);
    // The split at 0.93·fo sits near the peak and on no round multiple of fo, so the sub-bands
    // subdivide differently from the whole. The tolerance allows for the bound of more than one
    // integral.
    const BandNoise whole = Integrate(c, {fo / 50, fo * 30});
    const BandNoise low = Integrate(c, {fo / 50, fo * 0.93});
    const BandNoise high = Integrate(c, {fo * 0.93, fo * 30});
    for (const NoiseContributor s : NoiseContributors(c.circuit.form)) {
        const std::size_t i = ContributorIndex(s);
        EXPECT_NEAR((Power(low.rms_v[i]) + Power(high.rms_v[i])) / Power(whole.rms_v[i]), 1, 2 * NoiseBandRelativeError)
            << NoiseContributorName(s);
    }
    // Both forms converge on these closed bands, so std::get<double> must succeed. A divergence
    // would throw and fail the test.
    const double input = Power(std::get<double>(low.input_rms_v)) + Power(std::get<double>(high.input_rms_v));
    EXPECT_NEAR(input / Power(std::get<double>(whole.input_rms_v)), 1, 2 * NoiseBandRelativeError);
}

// An open end is the limit of ever wider bands: the closed-form tails take over from the
// integration without a seam.
TEST_P(BandFigures, OpenEndsAreTheLimitOfWideBands) {
    const BandCase& c = GetParam();
    const double fo = NaturalFrequency(c.circuit.form, c.circuit.parts);
    // The 1/f corners are removed so that an open end at 0 Hz can converge.
    NoiseSources white = Pink;
    white.fce = white.fci = 0;
    const bool lowPass = c.circuit.form == FilterForm::LowPass;
    // The low-pass converges from 0 Hz, the high-pass up to infinity with a single pole.
    if (!lowPass && c.opamp.ideal) white.en = 0;
    const FrequencyBand open = lowPass ? FrequencyBand{0, fo} : FrequencyBand{fo, Infinity};
    // fo·1e-13 and fo·1e13 stand in for the open ends. The wide band must match the open one to
    // within the integration tolerance.
    const FrequencyBand wide = lowPass ? FrequencyBand{fo * 1e-13, fo} : FrequencyBand{fo, fo * 1e13};
    const auto integrate = [&](const FrequencyBand& band) {
        return std::get<BandNoise>(IntegrateNoise(c.circuit.form, c.circuit.parts, c.opamp, white, band));
    };
    const BandNoise a = integrate(open), b = integrate(wide);
    for (const NoiseContributor s : NoiseContributors(c.circuit.form)) {
        const std::size_t i = ContributorIndex(s);
        // Skips silenced sources and the high-pass's absent R3, whose zero power would give 0/0.
        if (a.rms_v[i] == 0) continue;
        EXPECT_NEAR(Power(b.rms_v[i]) / Power(a.rms_v[i]), 1, 2 * NoiseBandRelativeError) << NoiseContributorName(s);
    }
}

// Each shared circuit runs with an ideal op-amp and with a single-pole one at 20·fo
// gain-bandwidth. That pole is close enough to reshape the response near fo.
std::vector<BandCase> BandCases() {
    std::vector<BandCase> cases;
    for (const Circuit& c : Circuits()) {
        const double fo = NaturalFrequency(c.form, c.parts);
        cases.push_back({c.name + "Ideal", c, OpAmp::Ideal()});
        cases.push_back({c.name + "SlowOpAmp", c, OpAmp::SinglePole(20 * fo, 3e4)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Circuits, BandFigures, testing::ValuesIn(BandCases()),
                         [](const auto& info) { return info.param.name; });

// The table the designer reads beside the band: with the op-amp's noise off, the total power
// is the resistors' and so goes with the impedance level k.
TEST(ImpedanceScalingTable, ScalesTheResistorsNoiseWithTheImpedanceLevel) {
    // The closed band 10 Hz to 100 kHz keeps the low-pass convergent at every scale.
    const FrequencyBand band{10, 100e3};
    // The reference figure, integrated directly at the unscaled impedance level.
    const double base = std::get<BandNoise>(IntegrateNoise(FilterForm::LowPass, LowPass, Gbw1MHz, Quiet, band)).output_rms_v;
    const auto table = ImpedanceScalingTable(FilterForm::LowPass, LowPass, Gbw1MHz, Quiet, band);
    // There is one row per entry of ImpedanceScaleFactors, in the same order.
    ASSERT_EQ(table.size(), ImpedanceScaleFactors.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].factor, ImpedanceScaleFactors[i]);
        ASSERT_TRUE(std::holds_alternative<double>(table[i].output_rms_v));
        // Quiet sources leave only resistor noise, whose power grows linearly with the factor. For
        // example, factor 10 gives ten times base's power, so the ratio over the factor stays 1.
        EXPECT_NEAR(Power(std::get<double>(table[i].output_rms_v)) / Power(base) / table[i].factor, 1,
                    4 * NoiseBandRelativeError);
    }
    // A band the op-amp's noise makes diverge does so at every impedance level.
    for (const auto& row : ImpedanceScalingTable(FilterForm::HighPass, HighPass, Ideal, White, {10, Infinity})) {
        ASSERT_TRUE(std::holds_alternative<NoiseDivergence>(row.output_rms_v));
        // The divergence must still be blamed on en, which no impedance change can remove.
        EXPECT_EQ(std::get<NoiseDivergence>(row.output_rms_v).source, NoiseContributor::En);
    }
}

// Resistors ×4 and capacitors ÷4 keep every RC product, so fo, Q and H stay put. Exact equality
// holds because scaling by 4, a power of two, is exact in binary floating point.
TEST(ScaleImpedance, MultipliesResistorsAndDividesCapacitors) {
    const FilterParts scaled = ScaleImpedance(FilterForm::HighPass, HighPass, 4);
    EXPECT_EQ(scaled.R1, 4 * HighPass.R1);
    EXPECT_EQ(scaled.R2, 4 * HighPass.R2);
    EXPECT_EQ(scaled.C1, HighPass.C1 / 4);
    EXPECT_EQ(scaled.C2, HighPass.C2 / 4);
    EXPECT_EQ(scaled.C3, HighPass.C3 / 4);
    const SecondOrder before = AnalyseParts(FilterForm::HighPass, HighPass), after = AnalyseParts(FilterForm::HighPass, scaled);
    EXPECT_NEAR(after.fo / before.fo, 1, 1e-15);
    EXPECT_NEAR(after.Q / before.Q, 1, 1e-15);
    EXPECT_NEAR(after.H / before.H, 1, 1e-15);
}

}  // namespace
}  // namespace velmora::analysis
