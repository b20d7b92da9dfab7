#include "analysis/GainEnvelope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "analysis/Response.h"

namespace velmora::analysis {
namespace {

const FilterParts LowPass = {13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
const FilterParts HighPass = {5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};

// Far in the pass band the gain is H: its spread is that of H in dB, |H| = R2/R1 (LPF) or
// C1/C2 (HPF), whose extremes over uniform ±tol lie just inside the corners'.
TEST(GainEnvelope, PassBandSpreadIsThatOfTheGain) {
    const Tolerances tol{0.01, 0.05, Distribution::Uniform};
    const GainEnvelope low = ComputeGainEnvelope(FilterForm::LowPass, LowPass, tol, OpAmp::Ideal(), 1, 100e3, 11, 4000, 1);
    ASSERT_EQ(low.points.size(), 11u);
    EXPECT_EQ(low.points.front().f_hz, 1);
    EXPECT_NEAR(low.points.front().max_db, 20 * std::log10(1.01 / 0.99), 0.02);
    EXPECT_NEAR(low.points.front().min_db, 20 * std::log10(0.99 / 1.01), 0.02);
    const GainEnvelope high = ComputeGainEnvelope(FilterForm::HighPass, HighPass, tol, OpAmp::Ideal(), 10, 1e7, 7, 4000, 1);
    EXPECT_NEAR(high.points.back().max_db, 20 * std::log10(1.05 / 0.95), 0.05);
    EXPECT_EQ(low.faulted + high.faulted, 0u);
}

// Ordered bounds at every frequency, around the nominal response, with a real op-amp too.
TEST(GainEnvelope, BoundsAreOrderedAndHoldTheNominalResponse) {
    const OpAmp opamp = OpAmp::SinglePole(1e6);
    const Tolerances tol{0.01, 0.05, Distribution::Normal};
    const GainEnvelope e = ComputeGainEnvelope(FilterForm::LowPass, LowPass, tol, opamp, 10, 1e6, 41, 2000, 9);
    const std::vector<SweepPoint> nominal = Sweep(FilterForm::LowPass, LowPass, opamp, 10, 1e6, 41);
    ASSERT_EQ(e.points.size(), nominal.size());
    for (std::size_t i = 0; i < nominal.size(); ++i) {
        const EnvelopePoint& p = e.points[i];
        EXPECT_EQ(p.f_hz, nominal[i].f_hz);
        EXPECT_LE(p.min_db, p.p2_5_db);
        EXPECT_LT(p.p2_5_db, p.p97_5_db);
        EXPECT_LE(p.p97_5_db, p.max_db);
        EXPECT_LT(p.min_db, nominal[i].gain_db);
        EXPECT_GT(p.max_db, nominal[i].gain_db);
    }
    const GainEnvelope again = ComputeGainEnvelope(FilterForm::LowPass, LowPass, tol, opamp, 10, 1e6, 41, 2000, 9);
    EXPECT_EQ(again.points[20].p97_5_db, e.points[20].p97_5_db);
}

TEST(GainEnvelope, StopsWhenCancelled) {
    std::atomic<bool> cancel = true;
    RunControl control;
    control.cancel = &cancel;
    const GainEnvelope e = ComputeGainEnvelope(FilterForm::HighPass, HighPass, {}, OpAmp::Ideal(), 10, 1e5, 21, 100000, 1, control);
    EXPECT_TRUE(e.cancelled);
    EXPECT_LT(e.samples, 100000u);
    EXPECT_TRUE(e.points.empty());  // a cancelled run sums up nothing
}

// The run looks at the cancel flag every EnvelopeCheckEvery sweeps, where it reports its
// progress: a cancel set at a report costs at most that many more sweeps.
TEST(GainEnvelope, SamplingStopsWithinOneCheckIntervalOfACancel) {
    std::atomic<bool> cancel = false;
    std::size_t reports = 0, cancelledAt = 0;
    RunControl control;
    control.cancel = &cancel;
    control.progress = [&](std::size_t done, std::size_t) {
        ++reports;
        if (done >= 3 * EnvelopeCheckEvery && !cancel) {
            cancel = true;
            cancelledAt = done;
        }
    };
    const GainEnvelope e =
        ComputeGainEnvelope(FilterForm::LowPass, LowPass, {}, OpAmp::SinglePole(1e6, 1e5), 10, 1e5, 401, 10000, 1, control);
    EXPECT_TRUE(e.cancelled);
    EXPECT_EQ(cancelledAt, 3 * EnvelopeCheckEvery);
    EXPECT_EQ(e.samples - cancelledAt, EnvelopeCheckEvery);
    EXPECT_EQ(reports, 3u);
    EXPECT_TRUE(e.points.empty());
}

// The percentiles, a sort per frequency, are the run's last phase: a cancel there, or after
// the last sample, leaves no envelope and no frequency is summed up after it.
TEST(GainEnvelope, PercentilesStopAtTheNextFrequencyOnceCancelled) {
    for (const std::size_t cancelAt : {std::size_t(0), std::size_t(100), std::size_t(401)}) {
        std::atomic<bool> cancel = false;
        std::size_t last = 0, reports = 0;
        RunControl control;
        control.cancel = &cancel;
        control.summaryProgress = [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, 401u);
            EXPECT_EQ(done, reports++);
            last = done;
            if (done == cancelAt) cancel = true;
        };
        const GainEnvelope e =
            ComputeGainEnvelope(FilterForm::HighPass, HighPass, {}, OpAmp::Ideal(), 10, 1e5, 401, 300, 1, control);
        EXPECT_TRUE(e.cancelled) << cancelAt;
        EXPECT_EQ(last, cancelAt);
        EXPECT_TRUE(e.points.empty()) << cancelAt;
    }
}

TEST(GainEnvelope, CancelAfterTheLastSampleGivesNoEnvelope) {
    std::atomic<bool> cancel = false;
    RunControl control;
    control.cancel = &cancel;
    control.progress = [&](std::size_t done, std::size_t total) {
        if (done == total) cancel = true;
    };
    const GainEnvelope e =
        ComputeGainEnvelope(FilterForm::LowPass, LowPass, {}, OpAmp::Ideal(), 10, 1e5, 101, 1000, 1, control);
    EXPECT_TRUE(e.cancelled);
    EXPECT_EQ(e.samples, 1000u);
    EXPECT_TRUE(e.points.empty());
}

TEST(GainEnvelope, ReportsTheWholeOfEachPhase) {
    std::size_t lastSample = 0, lastFrequency = 0, frequencies = 0;
    RunControl control;
    control.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 1000u);
        EXPECT_GT(done, lastSample);
        lastSample = done;
    };
    control.summaryProgress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 101u);
        EXPECT_EQ(frequencies++, done);
        lastFrequency = done;
    };
    const GainEnvelope e =
        ComputeGainEnvelope(FilterForm::LowPass, LowPass, {}, OpAmp::Ideal(), 10, 1e5, 101, 1000, 1, control);
    EXPECT_FALSE(e.cancelled);
    EXPECT_EQ(lastSample, 1000u);
    EXPECT_EQ(lastFrequency, 101u);
    EXPECT_EQ(e.points.size(), 101u);
}

}  // namespace
}  // namespace velmora::analysis
