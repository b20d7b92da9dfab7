// The chain's Monte Carlo: the half-power frequency and its spread, the gain envelope, the
// seed, progress and cancellation.
#include "analysis/cascade/ChainMonteCarlo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "analysis/cascade/ChainSweep.h"
#include "analysis/cascade/SectionResponse.h"
#include "analysis/cascade/StageResponse.h"

namespace velmora::cascade {
namespace {

CascadeDesign Design(Approximation a, FilterForm form = FilterForm::LowPass, bool exact = false) {
    CascadeRequest r;
    r.form = form;
    r.approximation = a;
    r.fc = 1000;
    if (exact) {
        r.search = false;
        r.seriesR = r.seriesC = 0;
    }
    CascadeDesign d = DesignCascade(r);
    EXPECT_FALSE(d.problem);
    return d;
}

TEST(HalfPower, OfTheTargetIsFcWhereFcMeansItAndElsewhereTheResponsesOwn) {
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        EXPECT_NEAR(TargetHalfPowerHz(Design({ApproximationType::Butterworth, 6}, form)), 1000, 1e-9);
        EXPECT_NEAR(TargetHalfPowerHz(Design({ApproximationType::Bessel, 5}, form)), 1000, 1e-9);
        EXPECT_NEAR(TargetHalfPowerHz(Design({ApproximationType::Chebyshev, 4, 1, BesselNorm::Magnitude,
                                              ChebyshevCutoff::MinusThreeDb},
                                             form)),
                    1000, 1e-9);
        // Linkwitz–Riley of order n: 1/(1 + ω^n)² = 1/2 at ω = (√2 − 1)^(1/n), mirrored for the high-pass.
        const double w = std::pow(std::sqrt(2.0) - 1, 1.0 / 4);
        EXPECT_NEAR(TargetHalfPowerHz(Design({ApproximationType::LinkwitzRiley, 4}, form)),
                    form == FilterForm::LowPass ? 1000 * w : 1000 / w, 1e-9);
    }
}

// For every response offered, in both forms: 3.0103 dB under the pass-band peak.
TEST(HalfPower, OfEveryTargetLiesUnderItsPeakByHalfThePower) {
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        for (int order = MinOrder; order <= MaxOrder; ++order) {
            std::vector<Approximation> all = {{ApproximationType::Butterworth, order},
                                              {ApproximationType::Bessel, order, 0, BesselNorm::Delay},
                                              {ApproximationType::Bessel, order, 0, BesselNorm::Phase},
                                              {ApproximationType::Chebyshev, order, MinRippleDb},
                                              {ApproximationType::Chebyshev, order, MaxRippleDb}};
            if (order % 2 == 0 && order <= MaxLinkwitzRileyOrder) all.push_back({ApproximationType::LinkwitzRiley, order});
            for (const Approximation& a : all) {
                CascadeRequest r;
                r.form = form;
                r.approximation = a;
                r.gain = 3;
                r.search = false;
                r.seriesR = r.seriesC = 0;
                const CascadeDesign d = DesignCascade(r);
                if (d.problem) continue;  // a stage over Q 20
                const double f3 = TargetHalfPowerHz(d);
                EXPECT_NEAR(TargetGainDb(d, f3), 20 * std::log10(3.0) + PassbandPeakDb(d.approximation) - HalfPowerDb, 1e-9)
                    << TypeName(a.type) << ' ' << order;
            }
        }
    }
}

TEST(HalfPower, OfExactPartsWithAnIdealOpAmpIsTheTargets) {
    const CascadeDesign d = Design({ApproximationType::Chebyshev, 7, 0.5}, FilterForm::HighPass, true);
    EXPECT_NEAR(*HalfPowerHz(d, analysis::OpAmp::Ideal()) / TargetHalfPowerHz(d), 1, 1e-12);
}

TEST(ChainMonteCarlo, WithoutToleranceEverySampleIsTheNominalChain) {
    const CascadeDesign d = Design({ApproximationType::Butterworth, 5});
    const analysis::OpAmp opamp = analysis::OpAmp::SinglePole(1e6);
    const SweepRange range{100, 10e3, 21};
    const ChainMonteCarlo mc = RunChainMonteCarlo(d, {0, 0, analysis::Distribution::Uniform}, opamp, range, 50, 10, 1);
    EXPECT_EQ(mc.samples, 50u);
    EXPECT_EQ(mc.faulted, 0u);
    EXPECT_FALSE(mc.cancelled);
    ASSERT_TRUE(mc.nominalHalfPowerHz);
    EXPECT_EQ(mc.halfPower.min, *mc.nominalHalfPowerHz);
    EXPECT_EQ(mc.halfPower.max, *mc.nominalHalfPowerHz);
    const std::vector<analysis::SweepPoint> nominal =
        SweepChain(ChainTransferFunctions(d.stages, opamp), range.from, range.to, range.points);
    ASSERT_EQ(mc.envelope.size(), 21u);
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(mc.envelope[i].f_hz, nominal[i].f_hz);
        EXPECT_EQ(mc.envelope[i].min_db, nominal[i].gain_db);
        EXPECT_EQ(mc.envelope[i].max_db, nominal[i].gain_db);
    }
}

TEST(ChainMonteCarlo, SpreadsAroundTheNominalAndRepeatsWithItsSeed) {
    const CascadeDesign d = Design({ApproximationType::Bessel, 6}, FilterForm::HighPass);
    const analysis::Tolerances tol{0.01, 0.05, analysis::Distribution::Normal};
    const SweepRange range = DefaultSweep(d.fc);
    const ChainMonteCarlo a = RunChainMonteCarlo(d, tol, analysis::OpAmp::Ideal(), range, 400, 100, 42);
    const ChainMonteCarlo b = RunChainMonteCarlo(d, tol, analysis::OpAmp::Ideal(), range, 400, 100, 42);
    const ChainMonteCarlo c = RunChainMonteCarlo(d, tol, analysis::OpAmp::Ideal(), range, 400, 100, 43);
    EXPECT_EQ(a.halfPower.p50, b.halfPower.p50);
    EXPECT_EQ(a.envelope.at(200).p97_5_db, b.envelope.at(200).p97_5_db);
    EXPECT_NE(a.halfPower.p50, c.halfPower.p50);
    EXPECT_EQ(a.faulted, 0u);
    EXPECT_LT(a.halfPower.min, *a.nominalHalfPowerHz);
    EXPECT_GT(a.halfPower.max, *a.nominalHalfPowerHz);
    EXPECT_NEAR(a.halfPower.p50 / *a.nominalHalfPowerHz, 1, 0.02);
    std::size_t histogram = 0;
    for (const std::size_t n : a.halfPowerHistogram.counts) histogram += n;
    EXPECT_EQ(histogram, 400u);
    for (const analysis::EnvelopePoint& p : a.envelope) {
        EXPECT_LE(p.min_db, p.p2_5_db);
        EXPECT_LE(p.p2_5_db, p.p97_5_db);
        EXPECT_LE(p.p97_5_db, p.max_db);
    }
}

TEST(ChainMonteCarlo, EnvelopeComesFromTheFirstSamplesOnly) {
    const CascadeDesign d = Design({ApproximationType::Butterworth, 4});
    const analysis::Tolerances tol{0.02, 0.1, analysis::Distribution::Uniform};
    const SweepRange range{300, 3000, 11};
    const ChainMonteCarlo many = RunChainMonteCarlo(d, tol, analysis::OpAmp::Ideal(), range, 300, 40, 5);
    const ChainMonteCarlo few = RunChainMonteCarlo(d, tol, analysis::OpAmp::Ideal(), range, 40, 40, 5);
    ASSERT_EQ(many.envelope.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(many.envelope[i].min_db, few.envelope[i].min_db);
        EXPECT_EQ(many.envelope[i].max_db, few.envelope[i].max_db);
    }
    EXPECT_NE(many.halfPower.max, few.halfPower.max);
}

TEST(ChainMonteCarlo, ReportsProgressAndStopsWhenCancelled) {
    const CascadeDesign d = Design({ApproximationType::Butterworth, 2});
    std::atomic<bool> cancel{false};
    std::size_t lastDone = 0, calls = 0;
    analysis::RunControl control;
    control.cancel = &cancel;
    control.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 5000u);
        EXPECT_GT(done, lastDone);
        lastDone = done;
        if (++calls == 2) cancel = true;
    };
    const ChainMonteCarlo mc = RunChainMonteCarlo(d, {}, analysis::OpAmp::Ideal(), DefaultSweep(d.fc), 5000, 0, 1, control);
    EXPECT_TRUE(mc.cancelled);
    EXPECT_EQ(calls, 2u);
    EXPECT_LT(mc.samples, 5000u);
    EXPECT_TRUE(mc.envelope.empty());
}

}  // namespace
}  // namespace velmora::cascade
