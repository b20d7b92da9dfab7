// The normalised responses: their closed forms where they have one, and the properties that
// tie the normalisations together. Their agreement with scipy is in ScipyOracleTest.
#include "analysis/cascade/Approximation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/cascade/BesselPoles.h"
#include "analysis/cascade/SectionResponse.h"

namespace velmora::cascade {
namespace {

constexpr double Tight = 1e-13;

TEST(Butterworth, HasEveryStageAtTheCutOffWithTheClosedFormQ) {
    for (int n = MinOrder; n <= MaxOrder; ++n) {
        SCOPED_TRACE(n);
        const std::vector<Section> sections = NormalisedSections({ApproximationType::Butterworth, n});
        ASSERT_EQ(sections.size(), static_cast<std::size_t>((n + 1) / 2));
        std::size_t i = 0;
        if (n % 2 == 1) {
            EXPECT_EQ(sections[i++].kind, SectionKind::FirstOrder);
        }
        // Q_k = 1/(2·sin((2k − 1)π/2n)), ascending as k grows toward n/2.
        for (int k = n / 2; k >= 1; --k, ++i) {
            EXPECT_EQ(sections[i].kind, SectionKind::SecondOrder);
            EXPECT_NEAR(sections[i].f0, 1, Tight);
            EXPECT_NEAR(sections[i].Q, 1 / (2 * std::sin((2 * k - 1) * std::numbers::pi / (2 * n))), Tight);
        }
    }
}

TEST(Butterworth, FifthOrderHasTheGoldenRatioAsQ) {
    const std::vector<Section> s = NormalisedSections({ApproximationType::Butterworth, 5});
    EXPECT_NEAR(s[1].Q, 1 / std::numbers::phi, Tight);
    EXPECT_NEAR(s[2].Q, std::numbers::phi, Tight);
}

TEST(LinkwitzRiley, IsAButterworthOfHalfTheOrderSquared) {
    for (const int n : {2, 4, 6, 8}) {
        SCOPED_TRACE(n);
        const std::vector<Section> half = NormalisedSections({ApproximationType::Butterworth, n / 2});
        const std::vector<Section> lr = NormalisedSections({ApproximationType::LinkwitzRiley, n});
        ASSERT_EQ(lr.size(), static_cast<std::size_t>(n / 2));
        std::size_t i = 0;
        if (half.front().kind == SectionKind::FirstOrder) {
            // the double real pole (s + 1)² as one pair with Q = 1/2
            EXPECT_EQ(lr[i].kind, SectionKind::SecondOrder);
            EXPECT_EQ(lr[i].Q, 0.5);
            EXPECT_NEAR(lr[i++].f0, 1, Tight);
        }
        for (const Section& s : half) {
            if (s.kind == SectionKind::FirstOrder) continue;
            for (int twice = 0; twice < 2; ++twice, ++i) {
                EXPECT_NEAR(lr[i].Q, s.Q, Tight);
                EXPECT_NEAR(lr[i].f0, s.f0, Tight);
            }
        }
        EXPECT_NEAR(SectionsGainDb(lr, 1), -2 * HalfPowerDb, 1e-12) << "−6.0206 dB at fc";
    }
}

TEST(LinkwitzRiley, OffersTheEvenOrdersUpToEight) {
    for (int n = 0; n <= 11; ++n) {
        EXPECT_EQ(OffersOrder(ApproximationType::LinkwitzRiley, n), n == 2 || n == 4 || n == 6 || n == 8) << n;
        EXPECT_EQ(OffersOrder(ApproximationType::Bessel, n), n >= 1 && n <= 10) << n;
    }
}

TEST(Bessel, ReverseBesselPolynomialsHaveTheirKnownCoefficients) {
    EXPECT_EQ(ReverseBesselCoefficients(1), (std::vector<double>{1, 1}));
    EXPECT_EQ(ReverseBesselCoefficients(3), (std::vector<double>{15, 15, 6, 1}));
    EXPECT_EQ(ReverseBesselCoefficients(5), (std::vector<double>{945, 945, 420, 105, 15, 1}));
    EXPECT_EQ(ReverseBesselCoefficients(10).front(), 654729075);  // 20!/(2^10·10!)
}

TEST(Bessel, RootsAreRootsOfThePolynomial) {
    for (int n = 1; n <= MaxOrder; ++n) {
        const std::vector<double> a = ReverseBesselCoefficients(n);
        const std::vector<std::complex<double>> roots = ReverseBesselRoots(n);
        ASSERT_EQ(roots.size(), static_cast<std::size_t>(n));
        // The product of the roots is (−1)^n·a_0 and their sum −a_(n−1).
        std::complex<double> product = 1, sum = 0;
        for (const auto& r : roots) {
            EXPECT_LT(r.real(), 0) << n;
            product *= r;
            sum += r;
        }
        EXPECT_NEAR(std::abs(product) / a[0], 1, 1e-13) << n;
        EXPECT_NEAR(sum.real() / -a[static_cast<std::size_t>(n) - 1], 1, 1e-13) << n;
        EXPECT_NEAR(sum.imag(), 0, 1e-12) << n;
    }
}

TEST(Bessel, SecondOrderIsTheClosedForm) {
    // θ_2 = s² + 3s + 3: ω0 = √3 and Q = √3/3 with a delay of 1 s at DC.
    const std::vector<Section> s = NormalisedSections({ApproximationType::Bessel, 2, 0, BesselNorm::Delay});
    EXPECT_NEAR(s[0].f0, std::sqrt(3.0), Tight);
    EXPECT_NEAR(s[0].Q, 1 / std::sqrt(3.0), Tight);
}

TEST(Bessel, NormalisationsScaleFrequenciesAndKeepQ) {
    for (int n = 1; n <= MaxOrder; ++n) {
        SCOPED_TRACE(n);
        const auto delay = NormalisedSections({ApproximationType::Bessel, n, 0, BesselNorm::Delay});
        const auto mag = NormalisedSections({ApproximationType::Bessel, n, 0, BesselNorm::Magnitude});
        const auto phase = NormalisedSections({ApproximationType::Bessel, n, 0, BesselNorm::Phase});
        ASSERT_EQ(delay.size(), mag.size());
        ASSERT_EQ(delay.size(), phase.size());
        const double magScale = delay[0].f0 / mag[0].f0, phaseScale = delay[0].f0 / phase[0].f0;
        // phase: the asymptote a_0/s^n becomes 1/s^n
        EXPECT_NEAR(phaseScale, std::pow(ReverseBesselCoefficients(n)[0], 1.0 / n), 1e-12);
        for (std::size_t i = 0; i < delay.size(); ++i) {
            EXPECT_NEAR(delay[i].Q, mag[i].Q, Tight);
            EXPECT_NEAR(delay[i].Q, phase[i].Q, Tight);
            EXPECT_NEAR(delay[i].f0 / mag[i].f0, magScale, 1e-13);
            EXPECT_NEAR(delay[i].f0 / phase[i].f0, phaseScale, 1e-13);
        }
        EXPECT_NEAR(SectionsGainDb(mag, 1), -HalfPowerDb, 1e-12) << "mag: −3.0103 dB at fc";
    }
}

TEST(Chebyshev, RippleEdgeAndHalfPowerAreWhereTheyBelong) {
    for (int n = 1; n <= MaxOrder; ++n) {
        for (const double r : {MinRippleDb, 0.5, 1.0, MaxRippleDb}) {
            SCOPED_TRACE(std::to_string(n) + " order, ripple " + std::to_string(r));
            const Approximation edge{ApproximationType::Chebyshev, n, r, BesselNorm::Magnitude, ChebyshevCutoff::RippleEdge};
            const Approximation half{ApproximationType::Chebyshev, n, r, BesselNorm::Magnitude, ChebyshevCutoff::MinusThreeDb};
            EXPECT_NEAR(LossDb(edge, NormalisedSections(edge), 1), r, 1e-11);
            EXPECT_NEAR(LossDb(half, NormalisedSections(half), 1), HalfPowerDb, 1e-11);
            EXPECT_NEAR(LossDb(half, NormalisedSections(half), RippleEdge(half)), r, 1e-11);
            EXPECT_EQ(RippleEdge(edge), 1);
            EXPECT_LT(RippleEdge(half), 1);
        }
    }
}

TEST(Chebyshev, PassbandPeakOfAnEvenOrderStandsTheRippleAboveDc) {
    const Approximation even{ApproximationType::Chebyshev, 4, 2};
    const Approximation odd{ApproximationType::Chebyshev, 5, 2};
    EXPECT_EQ(PassbandPeakDb(even), 2);
    EXPECT_EQ(PassbandPeakDb(odd), 0);
    EXPECT_NEAR(LossDb(even, NormalisedSections(even), 1e-9), 2, 1e-12) << "DC lies at the bottom of the ripple";
    EXPECT_NEAR(LossDb(odd, NormalisedSections(odd), 1e-9), 0, 1e-12);
}

TEST(Chebyshev, RippleRangeIsInclusive) {
    EXPECT_TRUE(RippleInRange(0.01));
    EXPECT_TRUE(RippleInRange(3));
    EXPECT_FALSE(RippleInRange(0.0099));
    EXPECT_FALSE(RippleInRange(3.0001));
    EXPECT_FALSE(RippleInRange(std::nan("")));
}

TEST(Sections, ComeFirstOrderFirstThenByAscendingQ) {
    for (const ApproximationType type : {ApproximationType::Butterworth, ApproximationType::Bessel,
                                         ApproximationType::Chebyshev}) {
        const std::vector<Section> s = NormalisedSections({type, 9});
        EXPECT_EQ(s.front().kind, SectionKind::FirstOrder);
        EXPECT_EQ(s.front().Q, 0);
        for (std::size_t i = 2; i < s.size(); ++i) EXPECT_LT(s[i - 1].Q, s[i].Q);
    }
}

TEST(SectionGain, StaysFiniteFarIntoTheStopBand) {
    const Section pair{SectionKind::SecondOrder, 1, 0.7};
    EXPECT_NEAR(SectionGainDb(pair, 1e100), -4000, 1e-9);
    EXPECT_NEAR(SectionGainDb({SectionKind::FirstOrder, 1, 0}, 1e150), -3000, 1e-9);
}

}  // namespace
}  // namespace velmora::cascade
