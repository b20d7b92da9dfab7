#include "analysis/Response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "AnalysisCircuits.h"

namespace velmora::analysis {
namespace {

using testing_support::Circuit;
using testing_support::Circuits;

// The ideal second-order responses written out: −H·ω0²/(s² + s·ω0/Q + ω0²) for the low-pass,
// −H·s²/(…) for the high-pass (both forms invert).
std::complex<double> IdealFormula(FilterForm form, const SecondOrder& r, double f) {
    const std::complex<double> s(0, TwoPi * f);
    const double w0 = TwoPi * r.fo;
    const std::complex<double> den = s * s + s * (w0 / r.Q) + w0 * w0;
    return form == FilterForm::LowPass ? -r.H * w0 * w0 / den : -r.H * s * s / den;
}

class IdealOpAmp : public testing::TestWithParam<Circuit> {};

// The nodal equations with an ideal op-amp give exactly the second-order formulas: this ties
// the topology table to the schematic (a wrongly connected part changes fo, Q or H).
TEST_P(IdealOpAmp, MatchesTheSecondOrderFormulas) {
    const Circuit& c = GetParam();
    const SecondOrder r = AnalyseParts(c.form, c.parts);
    for (const double ratio : {0.01, 0.3, 0.97, 1.0, 1.05, 3.0, 100.0}) {
        const double f = r.fo * ratio;
        const std::complex<double> expected = IdealFormula(c.form, r, f);
        const std::complex<double> got = Response(c.form, c.parts, OpAmp::Ideal(), f);
        EXPECT_NEAR(std::abs(got - expected) / std::abs(expected), 0, 1e-12) << "f/fo = " << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(Circuits, IdealOpAmp, testing::ValuesIn(Circuits()),
                         [](const auto& info) { return info.param.name; });

class FiniteGbw : public testing::TestWithParam<Circuit> {};

// A single-pole op-amp: the rational transfer function and the directly solved nodal
// equations agree, and the response tends to the ideal one as the GBW grows.
TEST_P(FiniteGbw, RationalFunctionAgreesWithNodalSolutionAndTendsToIdeal) {
    const Circuit& c = GetParam();
    const SecondOrder r = AnalyseParts(c.form, c.parts);
    const OpAmp opamp = OpAmp::SinglePole(100 * r.fo, 1e5);
    const TransferFunction tf = BuildTransferFunction(c.form, c.parts, opamp);
    EXPECT_EQ(tf.den.Degree(), 3);
    for (const double ratio : {0.1, 1.0, 10.0}) {
        const double w = TwoPi * r.fo * ratio;
        const std::complex<double> rational = tf.num.AtJOmega(w) / tf.den.AtJOmega(w);
        const std::complex<double> nodal = Response(c.form, c.parts, opamp, r.fo * ratio);
        EXPECT_NEAR(std::abs(rational - nodal) / std::abs(nodal), 0, 1e-12);
    }
    double previous = INFINITY;
    for (const double gbw : {1e2, 1e4, 1e6, 1e8}) {
        const OpAmp fast = OpAmp::SinglePole(gbw * r.fo, 1e12);
        const std::complex<double> ideal = Response(c.form, c.parts, OpAmp::Ideal(), r.fo);
        const double error = std::abs(Response(c.form, c.parts, fast, r.fo) / ideal - 1.0);
        EXPECT_LT(error, previous) << "GBW/fo = " << gbw;
        previous = error;
    }
    EXPECT_LT(previous, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Circuits, FiniteGbw, testing::ValuesIn(Circuits()),
                         [](const auto& info) { return info.param.name; });

TEST(Sweep, IsLogSpacedWithBothEndsIncluded) {
    const Circuit c = Circuits().front();
    const auto sweep = Sweep(c.form, c.parts, OpAmp::Ideal(), 10, 1e5, 5);
    ASSERT_EQ(sweep.size(), 5u);
    const double expected[] = {10, 100, 1e3, 1e4, 1e5};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(sweep[i].f_hz / expected[i], 1, 1e-14) << i;
    EXPECT_EQ(sweep.front().f_hz, 10);
    EXPECT_EQ(sweep.back().f_hz, 1e5);
}

TEST(Sweep, GainAndPhaseAreTheResponsesAndThePhaseIsUnwrapped) {
    for (const Circuit& c : Circuits()) {
        const SecondOrder r = AnalyseParts(c.form, c.parts);
        const OpAmp opamp = OpAmp::SinglePole(30 * r.fo);
        const auto sweep = Sweep(c.form, c.parts, opamp, r.fo / 100, r.fo * 1000, 801);
        EXPECT_GT(sweep.front().phase_deg, -180) << c.name;
        EXPECT_LE(sweep.front().phase_deg, 180) << c.name;
        for (std::size_t i = 0; i < sweep.size(); ++i) {
            const SweepPoint& p = sweep[i];
            const std::complex<double> h = Response(c.form, c.parts, opamp, p.f_hz);
            EXPECT_NEAR(p.gain_db, 20 * std::log10(std::abs(h)), 1e-9) << c.name;
            const double wrapped = std::remainder(p.phase_deg - std::arg(h) * 180 / std::numbers::pi, 360);
            EXPECT_NEAR(wrapped, 0, 1e-9) << c.name;
            if (i > 0) {
                EXPECT_LT(std::fabs(p.phase_deg - sweep[i - 1].phase_deg), 45) << c.name << " at " << i;
            }
        }
        // Two poles and the op-amp's: the phase falls by about 270° over the sweep.
        EXPECT_NEAR(sweep.back().phase_deg - sweep.front().phase_deg, -270, 15) << c.name;
    }
}

// A coarse sweep (steps of up to 90°) takes the branch nearest the previous point, through the
// same resonances as a fine one.
TEST(Sweep, CoarsePhaseFollowsTheFineOne) {
    for (const Circuit& c : Circuits()) {
        const SecondOrder r = AnalyseParts(c.form, c.parts);
        const OpAmp opamp = OpAmp::SinglePole(30 * r.fo);
        const auto coarse = Sweep(c.form, c.parts, opamp, r.fo / 100, r.fo * 100, 9);
        const auto fine = Sweep(c.form, c.parts, opamp, r.fo / 100, r.fo * 100, 8001);
        for (std::size_t i = 0; i < coarse.size(); ++i) {
            EXPECT_NEAR(coarse[i].phase_deg, fine[i * 1000].phase_deg, 1e-9) << c.name << " at " << coarse[i].f_hz;
        }
    }
}

// −dφ/dω from the rational function against a central difference of the exact phase.
TEST(Sweep, GroupDelayIsTheDerivativeOfThePhase) {
    for (const Circuit& c : Circuits()) {
        const SecondOrder r = AnalyseParts(c.form, c.parts);
        const OpAmp opamp = OpAmp::SinglePole(50 * r.fo);
        for (const SweepPoint& p : Sweep(c.form, c.parts, opamp, r.fo / 10, r.fo * 10, 21)) {
            const double h = p.f_hz * 1e-6;
            const double dphi = std::arg(Response(c.form, c.parts, opamp, p.f_hz + h) /
                                         Response(c.form, c.parts, opamp, p.f_hz - h));
            const double numeric = -dphi / (TwoPi * 2 * h);
            EXPECT_NEAR(p.group_delay_s, numeric, std::fabs(numeric) * 1e-5 + 1e-12) << c.name << " at " << p.f_hz;
        }
    }
}

// At fo the ideal gain is H·Q and the phase ±90° from the pass band: the textbook values.
TEST(Sweep, TextbookValuesAtFo) {
    for (const Circuit& c : Circuits()) {
        const SecondOrder r = AnalyseParts(c.form, c.parts);
        const std::complex<double> h = Response(c.form, c.parts, OpAmp::Ideal(), r.fo);
        EXPECT_NEAR(std::abs(h) / (r.H * r.Q), 1, 1e-12) << c.name;
        EXPECT_NEAR(std::fabs(std::arg(h)), std::numbers::pi / 2, 1e-12) << c.name;
    }
}

}  // namespace
}  // namespace velmora::analysis
