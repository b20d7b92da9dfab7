#include "analysis/ToleranceBudget.h"

#include <gtest/gtest.h>

#include <numeric>

namespace velmora::analysis {
namespace {

const FilterParts LowPass = {13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};

std::size_t Index(Part p) { return static_cast<std::size_t>(p); }

// fo = 1/(2π√(R2·R3·C1·C2)): each of the four moves it by −½·tol, R1 not at all. At R 1 %,
// C 5 % the sum of squares is 2·(0.005)² + 2·(0.025)² = 1.3e-3.
TEST(ToleranceBudget, FoOfTheLowPassIsHalfOfEachOfFourParts) {
    const Tolerances tol{0.01, 0.05, Distribution::Uniform};
    const ToleranceBudget b = BudgetOf(FilterForm::LowPass, ComputeSensitivities(FilterForm::LowPass, LowPass), tol);
    EXPECT_NEAR(b.fo.rss, std::sqrt(1.3e-3), 1e-12);
    EXPECT_NEAR(b.fo.share[Index(Part::R1)], 0, 1e-12);
    EXPECT_NEAR(b.fo.share[Index(Part::R2)], 2.5e-5 / 1.3e-3, 1e-9);
    EXPECT_NEAR(b.fo.share[Index(Part::C1)], 6.25e-4 / 1.3e-3, 1e-9);
    EXPECT_EQ(b.fo.share[Index(Part::C3)], 0);  // not a part of the form
    // H = R2/R1: the resistors alone, half each.
    EXPECT_NEAR(b.H.share[Index(Part::R1)], 0.5, 1e-12);
    EXPECT_NEAR(b.H.share[Index(Part::R2)], 0.5, 1e-12);
    EXPECT_NEAR(b.H.rss, std::sqrt(2) * 0.01, 1e-12);
}

TEST(ToleranceBudget, APartsOwnToleranceCountsAndTheSharesAddUpToOne) {
    Tolerances tol{0.01, 0.05, Distribution::Normal};
    tol.own[Index(Part::C1)] = 0.02;
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        const FilterParts parts = form == FilterForm::LowPass ? LowPass : FilterParts{5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};
        const Sensitivities s = ComputeSensitivities(form, parts);
        const ToleranceBudget b = BudgetOf(form, s, tol);
        for (const SpreadBudget* budget : {&b.fo, &b.Q, &b.H}) {
            EXPECT_NEAR(std::accumulate(budget->share.begin(), budget->share.end(), 0.0), 1, 1e-12);
        }
        const double c1 = s.Q[Index(Part::C1)] * 0.02;
        EXPECT_NEAR(b.Q.share[Index(Part::C1)], c1 * c1 / (b.Q.rss * b.Q.rss), 1e-12);
    }
}

}  // namespace
}  // namespace velmora::analysis
