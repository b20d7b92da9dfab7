#include "analysis/Tolerance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <vector>

#include "filter/FormParts.h"
#include "analysis/Sensitivity.h"

namespace velmora::analysis {
namespace {

const FilterParts LowPass = {13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
const FilterParts HighPass = {5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};

// fo ∝ 1/√(C·C·R·R): its extremes are the corners with all four at one end, exactly; H of
// the low-pass form is R2/R1 with R2 high and R1 low.
TEST(Corners, ReachTheClosedFormExtremes) {
    const Tolerances tol{0.01, 0.05, Distribution::Uniform};
    const SecondOrder y = AnalyseParts(FilterForm::LowPass, LowPass);
    const CornerResult c = AnalyseCorners(FilterForm::LowPass, LowPass, tol);
    EXPECT_NEAR(c.fo.max / y.fo, 1 / (0.99 * 0.95), 1e-12);
    EXPECT_NEAR(c.fo.min / y.fo, 1 / (1.01 * 1.05), 1e-12);
    EXPECT_NEAR(c.H.max / y.H, 1.01 / 0.99, 1e-12);
    EXPECT_NEAR(c.H.min / y.H, 0.99 / 1.01, 1e-12);
    EXPECT_LT(c.Q.min, y.Q);
    EXPECT_GT(c.Q.max, y.Q);
    EXPECT_EQ(c.faulted, 0);
}

TEST(Corners, HighPassGainFollowsTheCapacitorsOnly) {
    const CornerResult c = AnalyseCorners(FilterForm::HighPass, HighPass, {0.01, 0.1, Distribution::Uniform});
    EXPECT_NEAR(c.H.max, 1.1 / 0.9, 1e-12);
    EXPECT_NEAR(c.H.min, 0.9 / 1.1, 1e-12);
}

TEST(MonteCarlo, SameSeedGivesTheSameNumbersAndOtherSeedsOthers) {
    const Tolerances tol{0.01, 0.05, Distribution::Normal};
    const MonteCarloResult a = RunMonteCarlo(FilterForm::LowPass, LowPass, tol, 5000, 42);
    const MonteCarloResult b = RunMonteCarlo(FilterForm::LowPass, LowPass, tol, 5000, 42);
    const MonteCarloResult c = RunMonteCarlo(FilterForm::LowPass, LowPass, tol, 5000, 43);
    EXPECT_EQ(a.fo.mean, b.fo.mean);
    EXPECT_EQ(a.Q.p2_5, b.Q.p2_5);
    EXPECT_EQ(a.H.max, b.H.max);
    EXPECT_NE(a.fo.mean, c.fo.mean);
}

// Every uniform sample lies inside the corners; with many samples the extremes come close
// to them, and the median sits at the nominal value.
TEST(MonteCarlo, UniformSamplesStayWithinTheCorners) {
    const Tolerances tol{0.01, 0.05, Distribution::Uniform};
    for (const auto& [form, parts] : {std::pair{FilterForm::LowPass, LowPass}, std::pair{FilterForm::HighPass, HighPass}}) {
        const CornerResult c = AnalyseCorners(form, parts, tol);
        const MonteCarloResult m = RunMonteCarlo(form, parts, tol, 20000, 1);
        const SecondOrder y = AnalyseParts(form, parts);
        EXPECT_GE(m.fo.min, c.fo.min);
        EXPECT_LE(m.fo.max, c.fo.max);
        EXPECT_GE(m.Q.min, c.Q.min);
        EXPECT_LE(m.Q.max, c.Q.max);
        EXPECT_GE(m.H.min, c.H.min);
        EXPECT_LE(m.H.max, c.H.max);
        EXPECT_NEAR(m.fo.p50 / y.fo, 1, 0.003);
        EXPECT_LE(m.fo.min, m.fo.p0_135);
        EXPECT_LE(m.fo.p0_135, m.fo.p2_5);
        EXPECT_LE(m.fo.p97_5, m.fo.p99_865);
        EXPECT_LE(m.fo.p99_865, m.fo.max);
        EXPECT_EQ(m.samples, 20000u);
    }
}

// With tol = 3σ, the first-order spread of fo is σ_fo/fo = √Σ(S·tol/3)²; the parts' spreads
// are small enough for the first order to hold within a few percent.
TEST(MonteCarlo, NormalSpreadMatchesTheSensitivities) {
    const Tolerances tol{0.01, 0.05, Distribution::Normal};
    const Sensitivities s = ComputeSensitivities(FilterForm::LowPass, LowPass);
    double variance = 0;
    for (const Part p : LowPassParts) {
        const double sigma = (IsResistor(p) ? tol.r : tol.c) / 3;
        variance += std::pow(s.fo[static_cast<std::size_t>(p)] * sigma, 2);
    }
    const SecondOrder y = AnalyseParts(FilterForm::LowPass, LowPass);
    const MonteCarloResult m = RunMonteCarlo(FilterForm::LowPass, LowPass, tol, 50000, 3);
    EXPECT_NEAR(m.fo.std / y.fo / std::sqrt(variance), 1, 0.03);
    // about 95 % of a normal lies within 1.96σ
    EXPECT_NEAR((m.fo.p97_5 - m.fo.p2_5) / (2 * 1.96 * m.fo.std), 1, 0.03);
}

// A nominal set at the edge of the double range: some draws overflow, the run goes on and
// says how many.
TEST(MonteCarlo, FaultingSamplesAreCountedNotFatal) {
    const FilterParts edge = {1, 1.3e154, 1.3e154, 1, 1, 0};  // C1·C2·R2·R3 ≈ 1.69e308
    const MonteCarloResult m = RunMonteCarlo(FilterForm::LowPass, edge, {0.01, 0.05, Distribution::Uniform}, 2000, 1);
    EXPECT_GT(m.faulted, 0u);
    EXPECT_LT(m.faulted, 2000u);
    EXPECT_EQ(m.samples, 2000u);
    EXPECT_TRUE(std::isfinite(m.fo.mean));
    const CornerResult c = AnalyseCorners(FilterForm::LowPass, edge, {0.01, 0.05, Distribution::Uniform});
    EXPECT_GT(c.faulted, 0);
    EXPECT_LT(c.faulted, 32);
}

TEST(MonteCarlo, ReportsProgressAndStopsWhenCancelled) {
    std::atomic<bool> cancel = false;
    std::size_t last = 0;
    RunControl control;
    control.cancel = &cancel;
    control.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 200000u);
        EXPECT_GT(done, last);
        last = done;
        if (done >= 50000) cancel = true;
    };
    const MonteCarloResult m = RunMonteCarlo(FilterForm::HighPass, HighPass, {}, 200000, 1, control);
    EXPECT_TRUE(m.cancelled);
    EXPECT_LT(m.samples, 200000u);
    EXPECT_GE(m.samples, 50000u);
    EXPECT_TRUE(std::isnan(m.Q.mean));  // a cancelled run sums up nothing
    EXPECT_TRUE(m.QHistogram.counts.empty());
}

// The statistics are a phase of their own: each quantity's statistics and the histograms,
// reported from 0 to the last step; a cancel during it, even at
// its last report, ends the run before the next step with nothing summed up.
TEST(MonteCarlo, StatisticsReportEachStepAndStopAtTheNextOnceCancelled) {
    constexpr std::size_t Steps = 5;
    for (const std::size_t cancelAt : {std::size_t(0), std::size_t(2), Steps - 1, Steps, std::size_t(99)}) {
        std::atomic<bool> cancel = false;
        std::vector<std::size_t> steps;
        RunControl control;
        control.cancel = &cancel;
        control.summaryProgress = [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, Steps);
            steps.push_back(done);
            if (done == cancelAt) cancel = true;
        };
        const MonteCarloResult m = RunMonteCarlo(FilterForm::LowPass, LowPass, {}, 3000, 1, control);
        const std::size_t last = std::min(cancelAt, Steps);
        std::vector<std::size_t> expected(last + 1);
        for (std::size_t i = 0; i <= last; ++i) expected[i] = i;
        EXPECT_EQ(steps, expected) << cancelAt;
        EXPECT_EQ(m.cancelled, cancelAt <= Steps) << cancelAt;
        EXPECT_EQ(std::isnan(m.fo.p97_5), cancelAt <= Steps) << cancelAt;
        EXPECT_EQ(m.foHistogram.counts.empty(), cancelAt <= Steps) << cancelAt;
        EXPECT_EQ(m.samples, 3000u);
    }
}

// A large run's statistics, summed up a step at a time, are those of its values, bit for bit,
// and a cancel in the middle of them sums up nothing.
TEST(MonteCarlo, StatisticsOfALargeRunAreThoseOfItsValues) {
    constexpr std::size_t Samples = 3 * 65536 + 100;
    std::size_t total = 0;
    RunControl control;
    control.summaryProgress = [&](std::size_t, std::size_t t) { total = t; };
    const MonteCarloResult m = RunMonteCarlo(FilterForm::HighPass, HighPass, {}, Samples, 7, control);
    EXPECT_EQ(total, 5u);

    std::vector<double> fo, Q, H;
    RandomStream random(7);
    for (std::size_t i = 0; i < Samples; ++i) {
        const SecondOrder r = AnalyseParts(FilterForm::HighPass, DrawSample(random, FilterForm::HighPass, HighPass, {}));
        fo.push_back(r.fo);
        Q.push_back(r.Q);
        H.push_back(r.H);
    }
    const auto same = [](const Spread& a, const Spread& b) {
        return a.mean == b.mean && a.std == b.std && a.min == b.min && a.p2_5 == b.p2_5 && a.p50 == b.p50 &&
               a.p97_5 == b.p97_5 && a.max == b.max;
    };
    EXPECT_TRUE(same(m.fo, Summarise(fo)));
    EXPECT_TRUE(same(m.Q, Summarise(Q)));
    EXPECT_TRUE(same(m.H, Summarise(H)));
    EXPECT_EQ(m.QHistogram.counts, MakeHistogram(Q, HistogramBins).counts);

    std::atomic<bool> cancel = false;
    control.cancel = &cancel;
    control.summaryProgress = [&](std::size_t done, std::size_t) {
        if (done == 2) cancel = true;  // after the statistics of fo and Q
    };
    const MonteCarloResult cancelled = RunMonteCarlo(FilterForm::HighPass, HighPass, {}, Samples, 7, control);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(std::isnan(cancelled.fo.mean) && cancelled.foHistogram.counts.empty());
}

TEST(MonteCarlo, CancelAfterTheLastSampleSumsUpNothing) {
    std::atomic<bool> cancel = false;
    RunControl control;
    control.cancel = &cancel;
    control.progress = [&](std::size_t done, std::size_t total) {
        if (done == total) cancel = true;
    };
    const MonteCarloResult m = RunMonteCarlo(FilterForm::LowPass, LowPass, {}, 40000, 1, control);
    EXPECT_TRUE(m.cancelled);
    EXPECT_EQ(m.samples, 40000u);
    EXPECT_TRUE(std::isnan(m.fo.min) && std::isnan(m.Q.max) && std::isnan(m.H.mean));
    EXPECT_TRUE(m.foHistogram.counts.empty() && m.QHistogram.counts.empty());
}

// A part's own tolerance replaces that of its kind in the draws and at the corners.
TEST(MonteCarlo, APartsOwnToleranceReplacesThatOfItsKind) {
    Tolerances tol{0.01, 0.05, Distribution::Uniform};
    EXPECT_EQ(PartTolerance(Part::C1, tol), 0.05);
    EXPECT_EQ(PartTolerance(Part::R3, tol), 0.01);
    tol.own[static_cast<std::size_t>(Part::C1)] = 0.02;
    EXPECT_EQ(PartTolerance(Part::C1, tol), 0.02);
    EXPECT_EQ(PartTolerance(Part::C2, tol), 0.05);
    RandomStream random(3);
    for (int i = 0; i < 2000; ++i) {
        const FilterParts p = DrawSample(random, FilterForm::LowPass, LowPass, tol);
        EXPECT_LE(std::abs(p.C1 / LowPass.C1 - 1), 0.02 + 1e-12);
    }
    // H = R2/R1 does not see C1; with C2 alone at 5 %, C1 at 2 % narrows fo's corners.
    const CornerResult narrow = AnalyseCorners(FilterForm::LowPass, LowPass, tol);
    const CornerResult wide = AnalyseCorners(FilterForm::LowPass, LowPass, {0.01, 0.05, Distribution::Uniform});
    EXPECT_GT(narrow.fo.min, wide.fo.min);
    EXPECT_LT(narrow.fo.max, wide.fo.max);
    EXPECT_EQ(narrow.H.min, wide.H.min);
}

// A normal draw with tol/3·z ≤ −1 would make a part non-positive: it is drawn again. With
// σ = 100 % that happens to about one draw in six.
TEST(MonteCarlo, NormalDrawsNeverGiveANonPositivePart) {
    RandomStream random(5);
    const Tolerances wide{3, 3, Distribution::Normal};
    for (int i = 0; i < 20000; ++i) {
        const FilterParts p = DrawSample(random, FilterForm::LowPass, LowPass, wide);
        ASSERT_GT(p.R1, 0);
        ASSERT_GT(p.C2, 0);
        ASSERT_EQ(p.C3, 0);  // the unused slot is not drawn
    }
}


// The run draws with RunSamples and analyses a batch at a time; it gives what analysing set
// by set gives, bit for bit: every spread, the histograms and the sets left out, for both
// forms and distributions, a nominal set at the edge of the double range, and a cancelled run.
struct RunCase {
    const char* name;
    FilterForm form;
    FilterParts parts;
    Distribution dist;
    std::size_t samples;
    std::size_t cancelAfter;  // 0: never
};

class MonteCarloRun : public testing::TestWithParam<RunCase> {};

void ExpectSameBits(const Spread& a, const Spread& b) {
    for (const auto field : {&Spread::mean, &Spread::std, &Spread::min, &Spread::p0_135, &Spread::p2_5, &Spread::p50,
                             &Spread::p97_5, &Spread::p99_865, &Spread::max}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.*field), std::bit_cast<std::uint64_t>(b.*field));
    }
}

TEST_P(MonteCarloRun, GivesWhatAnalysingSetBySetGives) {
    const RunCase& c = GetParam();
    const Tolerances tol{0.01, 0.05, c.dist};
    std::atomic<bool> cancel = false;
    RunControl control;
    control.cancel = &cancel;
    control.progress = [&](std::size_t done, std::size_t) {
        if (c.cancelAfter != 0 && done >= c.cancelAfter) cancel = true;
    };
    const MonteCarloResult run = RunMonteCarlo(c.form, c.parts, tol, c.samples, 1, control);

    cancel = false;
    std::vector<double> fo, Q, H;
    const SampleCount count =
        RunSamples(c.form, c.parts, tol, c.samples, 1, control, 1 << 14, [&](const FilterParts& parts) {
            const SecondOrder r = AnalyseParts(c.form, parts);
            fo.push_back(r.fo);
            Q.push_back(r.Q);
            H.push_back(r.H);
            return true;
        });
    EXPECT_EQ(run.samples, count.samples);
    EXPECT_EQ(run.faulted, count.faulted);
    EXPECT_EQ(run.cancelled, count.cancelled);
    if (run.cancelled) {  // a cancelled run sums up nothing
        for (const Spread& s : {run.fo, run.Q, run.H}) ExpectSameBits(s, Summarise({}));
        EXPECT_TRUE(run.foHistogram.counts.empty() && run.QHistogram.counts.empty());
        return;
    }
    ExpectSameBits(run.fo, Summarise(fo));
    ExpectSameBits(run.Q, Summarise(Q));
    ExpectSameBits(run.H, Summarise(H));
    EXPECT_EQ(run.foHistogram.counts, MakeHistogram(fo, HistogramBins).counts);
    EXPECT_EQ(run.QHistogram.counts, MakeHistogram(Q, HistogramBins).counts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MonteCarloRun,
    testing::Values(RunCase{"LowPassUniform", FilterForm::LowPass, LowPass, Distribution::Uniform, 30000, 0},
                    RunCase{"LowPassNormal", FilterForm::LowPass, LowPass, Distribution::Normal, 30000, 0},
                    RunCase{"HighPassUniform", FilterForm::HighPass, HighPass, Distribution::Uniform, 30001, 0},
                    RunCase{"HighPassNormal", FilterForm::HighPass, HighPass, Distribution::Normal, 999, 0},
                    RunCase{"EdgeOfTheRange", FilterForm::LowPass, {1, 1.3e154, 1.3e154, 1, 1, 0},
                            Distribution::Uniform, 5000, 0},
                    RunCase{"Cancelled", FilterForm::HighPass, HighPass, Distribution::Uniform, 100000, 40000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::analysis
