// The chain's output noise: each stage's own noise times the gains after it, against the
// closed forms of the stages at DC and at infinity, and its band RMS against the density.
#include "analysis/cascade/ChainNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/cascade/CascadeDesign.h"
#include "analysis/noise/BandNoise.h"
#include "analysis/noise/NoiseDensity.h"

namespace velmora::cascade {
namespace {

using analysis::NoiseSources;
using analysis::OpAmp;

constexpr NoiseSources Sources{4e-9, 1e-12, 0, 0, analysis::DefaultNoiseTemperature};
constexpr double FourKT = 4 * analysis::BoltzmannConstant * analysis::DefaultNoiseTemperature;

CascadeDesign Designed(FilterForm form, Approximation approximation, double gain, StageOrder order) {
    CascadeRequest request;
    request.form = form;
    request.approximation = approximation;
    request.fc = 1000;
    request.gain = gain;
    request.stageOrder = order;
    CascadeDesign design = DesignCascade(request);
    EXPECT_FALSE(design.problem);
    return design;
}

// A stage's own output noise power at DC (low-pass, ideal op-amp), input shorted:
// MFB: 4kT[R2²/R1 + R2 + R3(1+H)²] + en²(1+H)² + in²(R2 + R3 + R2·R3/R1)²;
// first-order: 4kT[R2²/R1 + R2] + en²(1+H)² + in²·R2²; H = R2/R1 in both.
double OwnPowerAtDc(const Stage& s) {
    const FilterParts& p = s.parts;
    const double h = p.R2 / p.R1;
    const double en2 = Sources.en * Sources.en, in2 = Sources.in * Sources.in;
    if (s.kind == SectionKind::FirstOrder) {
        return FourKT * (p.R2 * p.R2 / p.R1 + p.R2) + en2 * (1 + h) * (1 + h) + in2 * p.R2 * p.R2;
    }
    const double in = p.R2 + p.R3 + p.R2 * p.R3 / p.R1;
    return FourKT * (p.R2 * p.R2 / p.R1 + p.R2 + p.R3 * (1 + h) * (1 + h)) + en2 * (1 + h) * (1 + h) + in2 * in * in;
}

struct DcCase {
    const char* name;
    Approximation approximation;
    double gain;
    StageOrder order;
};

class ChainNoiseAtDc : public testing::TestWithParam<DcCase> {};

// Powers add and each is carried by the DC gains (R2/R1) of the stages after its own.
TEST_P(ChainNoiseAtDc, IsEachStagesClosedFormTimesTheGainsAfterIt) {
    const DcCase& c = GetParam();
    const CascadeDesign design = Designed(FilterForm::LowPass, c.approximation, c.gain, c.order);
    const ChainNoiseDensity d = ChainNoiseAt(BuildChainNoise(design.stages, OpAmp::Ideal(), Sources), 1e-4);
    ASSERT_EQ(d.perStage.size(), design.stages.size());
    double total = 0;
    for (std::size_t k = 0; k < design.stages.size(); ++k) {
        double power = OwnPowerAtDc(design.stages[k]);
        for (std::size_t j = k + 1; j < design.stages.size(); ++j) {
            const double h = design.stages[j].parts.R2 / design.stages[j].parts.R1;
            power *= h * h;
        }
        EXPECT_NEAR(d.perStage[k] / std::sqrt(power), 1, 1e-9) << "stage " << k + 1;
        total += power;
    }
    EXPECT_NEAR(d.output / std::sqrt(total), 1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ChainNoiseAtDc,
    testing::Values(DcCase{"ButterworthOrder5Gain4", {ApproximationType::Butterworth, 5}, 4, StageOrder::Ascending},
                    DcCase{"ButterworthOrder5Descending", {ApproximationType::Butterworth, 5}, 4, StageOrder::Descending},
                    DcCase{"ChebyshevOrder6Gain10", {ApproximationType::Chebyshev, 6, 1}, 10, StageOrder::Ascending},
                    DcCase{"BesselOrder1", {ApproximationType::Bessel, 1}, 2, StageOrder::Ascending}),
    [](const testing::TestParamInfo<DcCase>& info) { return info.param.name; });

// The first-order high-pass stage far above f0, ideal op-amp: C1 shorts, so R1's noise
// voltage reaches the output times R2/R1, R2's directly, en times the noise gain 1 + R2/R1
// and in through R2.
TEST(ChainNoise, FirstOrderHighPassFarAboveItsCornerIsItsResistiveForm) {
    const CascadeDesign design = Designed(FilterForm::HighPass, {ApproximationType::Butterworth, 1}, 3, StageOrder::Ascending);
    ASSERT_EQ(design.stages.size(), 1u);
    const FilterParts& p = design.stages[0].parts;
    const double h = p.R2 / p.R1;
    const double expected = FourKT * p.R1 * h * h + FourKT * p.R2 + Sources.en * Sources.en * (1 + h) * (1 + h) +
                            Sources.in * Sources.in * p.R2 * p.R2;
    const ChainNoiseDensity d = ChainNoiseAt(BuildChainNoise(design.stages, OpAmp::Ideal(), Sources), 1e10);
    EXPECT_NEAR(d.output / std::sqrt(expected), 1, 1e-9);
}

// One second-order stage is a chain of one: the same density and band RMS as the noise of
// that stage alone.
TEST(ChainNoise, OneStageIsThatStagesNoise) {
    const CascadeDesign design = Designed(FilterForm::LowPass, {ApproximationType::Chebyshev, 2, 3}, 2, StageOrder::Ascending);
    ASSERT_EQ(design.stages.size(), 1u);
    const Stage& s = design.stages[0];
    const OpAmp opamp = OpAmp::SinglePole(1e6);
    const ChainNoise noise = BuildChainNoise(design.stages, opamp, Sources);
    for (const double f : {10.0, 700.0, 1000.0, 5e4}) {
        EXPECT_NEAR(ChainNoiseAt(noise, f).output / analysis::NoiseDensity(s.form, s.parts, opamp, Sources, f).output, 1,
                    1e-12)
            << f << " Hz";
    }
    const auto alone = analysis::IntegrateNoise(s.form, s.parts, opamp, Sources, {10, 1e5});
    ASSERT_TRUE(std::holds_alternative<analysis::BandNoise>(alone));
    EXPECT_NEAR(IntegrateChainNoise(noise, 10, 1e5).output_rms_v / std::get<analysis::BandNoise>(alone).output_rms_v, 1,
                1e-8);
}

// The band RMS of a sharp chain is the integral of its density: a fine trapezoid sum over
// ln f (200,000 steps, its error far below the tolerance) agrees, stage by stage and in total.
TEST(ChainNoise, BandRmsIsTheIntegralOfTheDensity) {
    const CascadeDesign design =
        Designed(FilterForm::HighPass, {ApproximationType::Chebyshev, 7, 0.5}, 5, StageOrder::Descending);
    const ChainNoise noise = BuildChainNoise(design.stages, OpAmp::SinglePole(10e6), Sources);
    const double from = 100, to = 1e5;
    const ChainBandNoise band = IntegrateChainNoise(noise, from, to);

    constexpr int Steps = 200000;
    const double du = std::log(to / from) / Steps;
    std::vector<double> power(design.stages.size());
    for (int i = 0; i <= Steps; ++i) {
        const double f = from * std::exp(i * du);
        const ChainNoiseDensity d = ChainNoiseAt(noise, f);
        const double weight = (i == 0 || i == Steps) ? du / 2 : du;
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += d.perStage[k] * d.perStage[k] * f * weight;
    }
    double total = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        EXPECT_NEAR(band.stage_rms_v[k] / std::sqrt(power[k]), 1, 1e-7) << "stage " << k + 1;
        total += power[k];
    }
    EXPECT_NEAR(band.output_rms_v / std::sqrt(total), 1, 1e-7);
}

}  // namespace
}  // namespace velmora::cascade
