// The first-order stage: its formulas, its circuit's transfer function, its exact search and
// its rounding.
#include "analysis/cascade/FirstOrderStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "analysis/StandardValueSearch.h"
#include "analysis/cascade/FirstOrderRounding.h"
#include "analysis/cascade/FirstOrderSearch.h"
#include "analysis/cascade/StageResponse.h"

namespace velmora::cascade {
namespace {

const FilterParts Parts = [] {
    FilterParts p;
    p.R1 = 4.7e3;
    p.R2 = 22e3;
    p.C1 = 6.8e-9;
    p.R3 = p.C2 = p.C3 = std::nan("");  // unused: any use shows
    return p;
}();

TEST(FirstOrderFormulas, AreTheNamedOnes) {
    EXPECT_DOUBLE_EQ(FirstOrderFrequency(FilterForm::LowPass, Parts), 1 / (TwoPi * 22e3 * 6.8e-9));
    EXPECT_DOUBLE_EQ(FirstOrderFrequency(FilterForm::HighPass, Parts), 1 / (TwoPi * 4.7e3 * 6.8e-9));
    EXPECT_DOUBLE_EQ(FirstOrderGain(Parts), 22e3 / 4.7e3);
    FilterParts zero = Parts;
    zero.R1 = 0;
    EXPECT_THROW(FirstOrderGain(zero), ArithmeticFault);
}

// With an ideal op-amp the circuit is −H/(1 + s/ω0) (low-pass) or −H·(s/ω0)/(1 + s/ω0).
TEST(FirstOrderCircuit, IsTheInvertingFirstOrderResponse) {
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        Stage s;
        s.kind = SectionKind::FirstOrder;
        s.form = form;
        s.parts = Parts;
        const analysis::TransferFunction tf = StageTransferFunction(s, analysis::OpAmp::Ideal());
        const double w0 = TwoPi * FirstOrderFrequency(form, Parts), H = FirstOrderGain(Parts);
        for (const double f : {1.0, 300.0, 1e3, 3e3, 1e5}) {
            const std::complex<double> jw(0, TwoPi * f);
            const std::complex<double> ours = [&] {
                std::complex<double> n = 0, d = 0;
                for (int k = 3; k >= 0; --k) {
                    n = n * jw + tf.num.c[static_cast<std::size_t>(k)];
                    d = d * jw + tf.den.c[static_cast<std::size_t>(k)];
                }
                return n / d;
            }();
            const std::complex<double> ideal =
                form == FilterForm::LowPass ? -H / (1.0 + jw / w0) : -H * (jw / w0) / (1.0 + jw / w0);
            EXPECT_NEAR(std::abs(ours / ideal - 1.0), 0, 1e-13) << f;
        }
    }
}

// Every set of a small space, ranked as the search ranks: the best is the one found.
TEST(FirstOrderSearch, FindsTheBestSetOfTheWholeSpace) {
    const analysis::StandardValueSearch search({6, 3, 1e3, 1e6, 1e-9, 1e-6});
    const std::vector<double> R = search.Resistors(), C = search.Capacitors();
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        for (const FirstOrderRequest request : {FirstOrderRequest{form, 1234, 1, 10e3}, FirstOrderRequest{form, 77, 3.3, 47e3},
                                                FirstOrderRequest{form, 20e3, 0.25, 2e3}}) {
            std::optional<analysis::SearchHit> best;
            for (const double r1 : R) {
                for (const double r2 : R) {
                    for (const double c1 : C) {
                        FilterParts p;
                        p.R1 = r1;
                        p.R2 = r2;
                        p.C1 = c1;
                        analysis::SearchHit hit;
                        hit.parts = p;
                        hit.errFo = std::fabs(FirstOrderFrequency(form, p) / request.f0 - 1);
                        hit.errH = std::fabs(FirstOrderGain(p) / request.H - 1);
                        hit.err = std::max(hit.errFo, hit.errH);
                        hit.second = std::min(hit.errFo, hit.errH);
                        hit.zdist = (std::fabs(std::log10(r1 / request.zref)) + std::fabs(std::log10(r2 / request.zref))) / 2;
                        if (!best || analysis::RanksBefore(hit, *best)) best = hit;
                    }
                }
            }
            const std::optional<analysis::SearchHit> found = FindFirstOrderParts(search, request);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->parts.R1, best->parts.R1);
            EXPECT_EQ(found->parts.R2, best->parts.R2);
            EXPECT_EQ(found->parts.C1, best->parts.C1);
            EXPECT_NEAR(found->err, best->err, 1e-15);
            EXPECT_EQ(found->achieved.Q, 0);
        }
    }
}

TEST(FirstOrderSearch, OfImpedanceScaledCopiesTakesTheOneNearestZref) {
    const analysis::StandardValueSearch search({24, 12});
    for (const double zref : {1e3, 10e3, 100e3}) {
        const auto hit = FindFirstOrderParts(search, {FilterForm::LowPass, 1000, 1, zref});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->parts.R1, hit->parts.R2);
        EXPECT_LE(std::fabs(std::log10(hit->parts.R2 / zref)), 0.5) << zref;
    }
}

TEST(FirstOrderSearch, FindsNothingFarBelowTheReachableFrequencies) {
    const analysis::StandardValueSearch search({24, 12});
    EXPECT_FALSE(FindFirstOrderParts(search, {FilterForm::HighPass, 1e-6, 1, 10e3}));
}

TEST(FirstOrderRounding, RoundsAsTheDesignCommandWould) {
    // 1 kHz from 10 kΩ: C1 = 15.9 nF → 15n (E6); R2 = 1/(2π·1k·15n) = 10.61k → 11k (E24).
    // The series' values are RoundToESeries's, which come within 1e-12 of the printed ones.
    const auto near = [](double x, double printed) { EXPECT_NEAR(x / printed, 1, 1e-12) << x; };
    const FilterParts low = RoundFirstOrderParts(FilterForm::LowPass, 1000, 2, 10e3, 24, 6);
    near(low.C1, 15e-9);
    near(low.R2, 11e3);
    near(low.R1, 5.6e3);  // 5.5k rounds to 5.6k
    const FilterParts high = RoundFirstOrderParts(FilterForm::HighPass, 1000, 2, 10e3, 24, 6);
    near(high.R1, 11e3);
    near(high.R2, 22e3);
    const FilterParts exact = RoundFirstOrderParts(FilterForm::HighPass, 1234.5, 3.3, 10e3, 0, 0);
    EXPECT_NEAR(FirstOrderFrequency(FilterForm::HighPass, exact) / 1234.5, 1, 1e-15);
    EXPECT_NEAR(FirstOrderGain(exact) / 3.3, 1, 1e-15);
}

}  // namespace
}  // namespace velmora::cascade
