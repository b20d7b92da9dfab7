#include "analysis/OpAmpRequirement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "AnalysisCircuits.h"
#include "analysis/Characteristics.h"

namespace velmora::analysis {
namespace {

using testing_support::Circuit;
using testing_support::Circuits;

constexpr double IdealA0 = std::numeric_limits<double>::infinity();

// Q 15, H 4.6: A0 pulls Q down (−2.24 % at 100000) and a finite GBW pushes it back up, so with
// A0 100000 fo and Q are within 1 % only between about 183 and 280 MHz.
const Circuit HighPassQ15{"HighPassQ15", FilterForm::HighPass, {110, 560e3, 0, 1.8e-9, 390e-12, 1.8e-9}};
// Q 19, H 0.45: the same window with A0 72,000 (Q −1.23 % from A0 alone).
const Circuit LowPassQ19{"LowPassQ19", FilterForm::LowPass, {22e3, 10e3, 10e3, 2.2e-6, 1e-9, 0}};
// Q 1/2 exactly (equal resistors, C1 = 2.25·C2): the pair is on the edge of real and complex.
const Circuit LowPassCriticallyDamped{"LowPassCriticallyDamped", FilterForm::LowPass, {10e3, 10e3, 10e3, 2.25e-9, 1e-9, 0}};
// Q 0.3: two real poles.
const Circuit LowPassQ03{"LowPassQ03", FilterForm::LowPass, {10e3, 10e3, 10e3, 0.81e-9, 1e-9, 0}};

bool Within(const Circuit& c, double gbw, double a0) {
    const SecondOrder ideal = AnalyseParts(c.form, c.parts);
    const PolePair p = DominantPoles(c.form, c.parts, OpAmp::SinglePole(gbw, a0));
    return std::fabs(p.fo / ideal.fo - 1) <= RequiredBand && std::fabs(p.Q / ideal.Q - 1) <= RequiredBand;
}

struct RequiredCase {
    std::string name;
    Circuit circuit;
    double a0;
    double expected;   // Hz; found independently by scanning the deviation in steps of 0.01 %
    double tolerance;  // relative
};

void PrintTo(const RequiredCase& c, std::ostream* os) { *os << c.name; }

class GbwRequiredKeeps : public testing::TestWithParam<RequiredCase> {};

// The promise: every GBW from the answer up keeps fo and Q within 1 % (tried at the answer, at
// 1.5, 10 and 1000 times it, on a grid of 0.5 % steps over six decades, and with an infinite
// GBW), and the answer is the smallest such GBW (0.1 % below it the band fails).
TEST_P(GbwRequiredKeeps, TheBandForEveryFasterOpAmp) {
    const RequiredCase& c = GetParam();
    const Circuit& k = c.circuit;
    const std::optional<double> gbw = GbwRequired(k.form, k.parts, c.a0);
    ASSERT_TRUE(gbw.has_value());
    EXPECT_NEAR(*gbw / c.expected, 1, c.tolerance);
    for (const double above : {1.0, 1.5, 10.0, 1000.0}) EXPECT_TRUE(Within(k, above * *gbw, c.a0)) << above;
    for (double g = *gbw; g < 1e6 * *gbw; g *= 1.005) ASSERT_TRUE(Within(k, g, c.a0)) << g;
    EXPECT_TRUE(WithinRequiredBand(A0Limit(k.form, k.parts, c.a0)));
    EXPECT_FALSE(Within(k, *gbw / 1.001, c.a0));
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, GbwRequiredKeeps,
    testing::Values(
        // Beyond the window: the finite GBW's push on Q outweighs A0's pull, and the last
        // crossing, not the first, is the answer.
        RequiredCase{"HighPassQ15A0OneMillion", HighPassQ15, 1e6, 2.84907991e8, 1e-6},
        RequiredCase{"HighPassQ15A0TenMillion", HighPassQ15, 1e7, 3.43517385e8, 1e-6},
        RequiredCase{"HighPassQ15IdealA0", HighPassQ15, IdealA0, 3.51538644e8, 1e-6},
        RequiredCase{"LowPassQ19A0OneMillion", LowPassQ19, 1e6, 7.83852673e5, 1e-6},
        // Errors that fall steadily with the GBW: the answer is the one given before the
        // search was made exact (then to 0.1 %, a little above the edge).
        RequiredCase{"LowPassDesigned", Circuits()[0], 1e5, 132541, 1e-3},
        RequiredCase{"LowPassLowQGain10", Circuits()[2], 1e5, 390977, 1e-3},
        RequiredCase{"HighPassQ10", Circuits()[5], 1e5, 1.92205e6, 1e-3},
        RequiredCase{"LowPassCriticallyDamped", LowPassCriticallyDamped, 1e5, 797299, 1e-6},
        RequiredCase{"LowPassQ03", LowPassQ03, 1e5, 822513, 1e-6}),
    [](const auto& info) { return info.param.name; });

// Where A0 alone moves Q out of the band, a finite GBW can only open a window (the answer given
// before: its lower edge), above which the band fails again: no GBW is enough.
TEST(GbwRequired, NoneWhereTheDcGainAloneSpoilsTheBand) {
    struct Window {
        Circuit circuit;
        double a0, inside;
    };
    for (const auto& [c, a0, inside] : {Window{HighPassQ15, 1e5, 2e8}, Window{LowPassQ19, 72000, 1e6}}) {
        EXPECT_FALSE(GbwRequired(c.form, c.parts, a0).has_value()) << c.name;
        EXPECT_FALSE(WithinRequiredBand(A0Limit(c.form, c.parts, a0))) << c.name;
        EXPECT_TRUE(Within(c, inside, a0)) << c.name;
        EXPECT_FALSE(Within(c, 10 * inside, a0)) << c.name;
    }
}

TEST(GbwRequired, IsTheEdgeOfTheOnePercentBand) {
    for (const Circuit& c : Circuits()) {
        const SecondOrder ideal = AnalyseParts(c.form, c.parts);
        const std::optional<double> gbw = GbwRequired(c.form, c.parts, 1e5);
        ASSERT_TRUE(gbw.has_value()) << c.name;
        const auto within = [&](double g) {
            const PolePair p = DominantPoles(c.form, c.parts, OpAmp::SinglePole(g, 1e5));
            return std::fabs(p.fo / ideal.fo - 1) <= 0.01 && std::fabs(p.Q / ideal.Q - 1) <= 0.01;
        };
        EXPECT_TRUE(within(*gbw)) << c.name;
        EXPECT_FALSE(within(*gbw / 1.002)) << c.name;
        EXPECT_TRUE(within(*gbw * 10)) << c.name;
    }
}

// With H = 2000 and A0 = 1e5 the DC gain alone moves Q by more than 1 %: no GBW is enough.
TEST(GbwRequired, NoneWhenTheOpenLoopGainAloneSpoilsIt) {
    const FilterParts parts{10, 20e3, 20, 1e-6, 10e-12, 0};
    EXPECT_FALSE(GbwRequired(FilterForm::LowPass, parts, 1e5).has_value());
}

TEST(A0Limit, IsTheDeviationWithAnInfiniteGbw) {
    const Circuit& c = HighPassQ15;
    const PairDeviation limit = A0Limit(c.form, c.parts, 1e5);
    EXPECT_NEAR(limit.Q, -0.0224281, 1e-7);
    EXPECT_NEAR(limit.fo, -2.30759e-5, 1e-10);
    // The same as a GBW so fast that it no longer counts.
    const SecondOrder ideal = AnalyseParts(c.form, c.parts);
    const PolePair fast = DominantPoles(c.form, c.parts, OpAmp::SinglePole(1e30, 1e5));
    EXPECT_NEAR(fast.fo / ideal.fo - 1, limit.fo, 1e-12);
    EXPECT_NEAR(fast.Q / ideal.Q - 1, limit.Q, 1e-12);
    const PairDeviation ideally = A0Limit(c.form, c.parts, IdealA0);
    EXPECT_NEAR(ideally.fo, 0, 1e-13);
    EXPECT_NEAR(ideally.Q, 0, 1e-13);
}

// Every A0 above the answer keeps A0Limit within the band, one just below does not; and a GBW
// is required from there on.
TEST(A0Required, IsWhereTheDcGainAloneLeavesTheBand) {
    for (const Circuit& c : {HighPassQ15, LowPassQ19, Circuits()[0], Circuits()[5], LowPassCriticallyDamped}) {
        const std::optional<double> a0 = A0Required(c.form, c.parts);
        ASSERT_TRUE(a0.has_value()) << c.name;
        EXPECT_FALSE(WithinRequiredBand(A0Limit(c.form, c.parts, *a0 / 1.0001))) << c.name;
        for (const double above : {1.0001, 10.0, 1e4, 1e8}) {
            EXPECT_TRUE(WithinRequiredBand(A0Limit(c.form, c.parts, *a0 * above))) << c.name << " " << above;
        }
        EXPECT_TRUE(GbwRequired(c.form, c.parts, *a0 * 1.01).has_value()) << c.name;
        EXPECT_FALSE(GbwRequired(c.form, c.parts, *a0 / 1.01).has_value()) << c.name;
    }
    EXPECT_NEAR(*A0Required(HighPassQ15.form, HighPassQ15.parts), 227137, 1);
}

// What Characterise reports: the A0 it assumes and what that A0 alone does.
TEST(Characterise, ReportsTheA0LimitForTheOpAmpsA0OrTheDefault) {
    const Circuit& c = HighPassQ15;
    const Characteristics ideal = Characterise(c.form, c.parts, OpAmp::Ideal());
    EXPECT_EQ(ideal.openLoopGain, DefaultOpenLoopGain);
    EXPECT_FALSE(ideal.gbwRequired.has_value());
    EXPECT_EQ(ideal.a0Limit.Q, A0Limit(c.form, c.parts, DefaultOpenLoopGain).Q);
    EXPECT_EQ(ideal.a0Required, A0Required(c.form, c.parts));
    const Characteristics real = Characterise(c.form, c.parts, OpAmp::SinglePole(1e9, 1e6));
    EXPECT_EQ(real.openLoopGain, 1e6);
    EXPECT_EQ(real.gbwRequired, GbwRequired(c.form, c.parts, 1e6));
    EXPECT_EQ(real.a0Limit.fo, A0Limit(c.form, c.parts, 1e6).fo);
}

}  // namespace
}  // namespace velmora::analysis
