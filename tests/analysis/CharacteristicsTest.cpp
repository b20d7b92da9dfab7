#include "analysis/Characteristics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AnalysisCircuits.h"
#include "analysis/Response.h"
#include "filter/DesignFilter.h"

namespace velmora::analysis {
namespace {

using testing_support::Circuit;
using testing_support::Circuits;

double GainAt(const Circuit& c, const OpAmp& opamp, double f) { return std::abs(Response(c.form, c.parts, opamp, f)); }

// Equal resistors in the low-pass form give Q = √(C1/C2)/3; equal capacitors in the
// high-pass form give Q = √(R2/R1)/3.
Circuit LowPassWithQ(double q) { return {"LowPass", FilterForm::LowPass, {10e3, 10e3, 10e3, 9 * q * q * 1e-9, 1e-9, 0}}; }
Circuit HighPassWithQ(double q) { return {"HighPass", FilterForm::HighPass, {1e3, 9 * q * q * 1e3, 0, 10e-9, 10e-9, 10e-9}}; }

class IdealCharacteristics : public testing::TestWithParam<Circuit> {};

TEST_P(IdealCharacteristics, PolesAreTheIdealPairAndMinus3dbIsWhereTheGainCrosses) {
    const Circuit& c = GetParam();
    const Characteristics ch = Characterise(c.form, c.parts, OpAmp::Ideal());
    EXPECT_NEAR(ch.poles.fo / ch.ideal.fo, 1, 1e-12);
    EXPECT_NEAR(ch.poles.Q / ch.ideal.Q, 1, 1e-12);
    ASSERT_TRUE(ch.f3db.has_value());
    const double f = *ch.f3db;
    EXPECT_NEAR(GainAt(c, OpAmp::Ideal(), f) / (ch.ideal.H / std::sqrt(2.0)), 1, 2e-9);
    // The first crossing: nowhere between DC and f3db on the other side of the level.
    const bool lowPass = c.form == FilterForm::LowPass;
    for (double g = f / 1e4; g < f * 0.999; g *= 1.01) {
        EXPECT_EQ(GainAt(c, OpAmp::Ideal(), g) > ch.ideal.H / std::sqrt(2.0), lowPass) << c.name << " at " << g;
    }
    ASSERT_TRUE(ch.gbwRequired.has_value());
}

INSTANTIATE_TEST_SUITE_P(Circuits, IdealCharacteristics, testing::ValuesIn(Circuits()),
                         [](const auto& info) { return info.param.name; });

struct TextbookCase {
    std::string name;
    Circuit circuit;
    double f3dbOverFo;                 // 0: not checked
    double peakAboveHdB;               // < 0: no peak
    double peakFrequencyOverFo = 0.0;  // 0: not checked
};

void PrintTo(const TextbookCase& c, std::ostream* os) { *os << c.name; }

class Textbook : public testing::TestWithParam<TextbookCase> {};

TEST_P(Textbook, Values) {
    const TextbookCase& c = GetParam();
    const Circuit& k = c.circuit;
    const Characteristics ch = Characterise(k.form, k.parts, OpAmp::Ideal());
    if (c.f3dbOverFo > 0) {
        ASSERT_TRUE(ch.f3db.has_value());
        EXPECT_NEAR(*ch.f3db / ch.ideal.fo, c.f3dbOverFo, 1e-9);
    }
    if (c.peakAboveHdB < 0) {
        EXPECT_FALSE(ch.peak.has_value());
    } else {
        ASSERT_TRUE(ch.peak.has_value());
        EXPECT_NEAR(ch.peak->gain_db - 20 * std::log10(ch.ideal.H), c.peakAboveHdB, 1e-4);
        if (c.peakFrequencyOverFo > 0) {
            EXPECT_NEAR(ch.peak->f / ch.ideal.fo, c.peakFrequencyOverFo, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Responses, Textbook,
    testing::Values(
        // Butterworth: −3 dB exactly at fo, and no peak although Q lands an ulp or so off 1/√2.
        TextbookCase{"LowPassButterworth", LowPassWithQ(std::sqrt(0.5)), 1.0, -1},
        TextbookCase{"HighPassButterworth", HighPassWithQ(std::sqrt(0.5)), 1.0, -1},
        // Q = 1: 1.2494 dB of peaking, at fo/√2 (low-pass) and fo·√2 (high-pass).
        TextbookCase{"LowPassQ1", LowPassWithQ(1), 0, 1.2494, std::sqrt(0.5)},
        TextbookCase{"HighPassQ1", HighPassWithQ(1), 0, 1.2494, std::sqrt(2.0)},
        // Q = 0.5: two equal real poles, f3db = fo·√(√2 − 1).
        TextbookCase{"LowPassCriticallyDamped", LowPassWithQ(0.5), std::sqrt(std::sqrt(2.0) - 1), -1},
        TextbookCase{"HighPassCriticallyDamped", HighPassWithQ(0.5), 1 / std::sqrt(std::sqrt(2.0) - 1), -1}),
    [](const auto& info) { return info.param.name; });

class GrowingGbw : public testing::TestWithParam<Circuit> {};

TEST_P(GrowingGbw, CharacteristicsTendToTheIdealOnes) {
    const Circuit& c = GetParam();
    const Characteristics ideal = Characterise(c.form, c.parts, OpAmp::Ideal());
    double previous = INFINITY;
    for (const double ratio : {1e2, 1e4, 1e6}) {
        const Characteristics ch = Characterise(c.form, c.parts, OpAmp::SinglePole(ratio * ideal.ideal.fo, 1e12));
        ASSERT_TRUE(ch.f3db.has_value()) << "GBW/fo = " << ratio;
        const double error = std::fabs(ch.poles.fo / ideal.poles.fo - 1) + std::fabs(ch.poles.Q / ideal.poles.Q - 1) +
                             std::fabs(*ch.f3db / *ideal.f3db - 1);
        EXPECT_LT(error, previous) << "GBW/fo = " << ratio;
        previous = error;
    }
    EXPECT_LT(previous, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Circuits, GrowingGbw, testing::ValuesIn(Circuits()),
                         [](const auto& info) { return info.param.name; });

// The design command's parts for fo 1 kHz, H 1, Zref 10 kΩ, E24/E6.
FilterParts Designed(FilterForm form, double q) { return *DesignParts({form, 1e3, q, 1, 10e3, 24, 6}); }

TEST(FiniteGbw, LowersTheLowPassFoAndRaisesTheHighPassQ) {
    for (const double q : {0.5, 0.707, 1.0, 2.0, 5.0, 10.0}) {
        const FilterParts lpf = Designed(FilterForm::LowPass, q);
        const SecondOrder ideal = AnalyseParts(FilterForm::LowPass, lpf);
        const PolePair poles = DominantPoles(FilterForm::LowPass, lpf, OpAmp::SinglePole(100e3));
        EXPECT_LT(poles.fo, ideal.fo) << "Q " << q;
        if (q < 1) continue;
        const FilterParts hpf = Designed(FilterForm::HighPass, q);
        const SecondOrder idealHpf = AnalyseParts(FilterForm::HighPass, hpf);
        EXPECT_GT(DominantPoles(FilterForm::HighPass, hpf, OpAmp::SinglePole(100e3)).Q, idealHpf.Q) << "Q " << q;
    }
}

// Three real poles (Q below 1/2 and a slow op-amp): the two nearest the ideal pair count.
TEST(DominantPoles, OfThreeRealPolesTakesTheTwoNearestTheIdealPair) {
    const Circuit c = LowPassWithQ(0.3);
    const SecondOrder ideal = AnalyseParts(c.form, c.parts);
    const PolePair poles = DominantPoles(c.form, c.parts, OpAmp::SinglePole(1000 * ideal.fo));
    EXPECT_NEAR(poles.fo / ideal.fo, 1, 0.01);
    EXPECT_NEAR(poles.Q / ideal.Q, 1, 0.01);
}

}  // namespace
}  // namespace velmora::analysis
