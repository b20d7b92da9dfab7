#include "analysis/noise/AdaptiveIntegral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velmora::analysis {
namespace {

// One Kronrod interval is exact for polynomials up to the 22nd degree (its nodes and weights
// are right to the last digit), and its Gauss part up to the 13th, which leaves nothing but
// rounding in the error estimate.
TEST(AdaptiveIntegral, KronrodRuleIsExactForPolynomialsOfDegree22) {
    const auto powers = [](double x) { return std::array<double, 3>{std::pow(x, 13), std::pow(x, 21), std::pow(x, 22)}; };
    const auto interval = detail::KronrodInterval<3>(powers, 0, 1);
    EXPECT_NEAR(interval.integral[0] * 14, 1, 1e-15);
    EXPECT_NEAR(interval.integral[1] * 22, 1, 1e-15);
    EXPECT_NEAR(interval.integral[2] * 23, 1, 1e-15);
    EXPECT_LT(interval.error[0], 2e-14 * interval.integral[0]);
    EXPECT_GT(interval.error[2], 1e-6 * interval.integral[2]);
}

// Each component meets the relative bound on its own, however small it is beside the others.
TEST(AdaptiveIntegral, MeetsTheRelativeBoundOfEveryComponent) {
    const double cuts[] = {-30, 0, 30};
    const auto f = [](double u) {
        return std::array<double, 3>{1 / (std::cosh(u) * std::cosh(u)), 1e-30 / (1 + u * u),
                                     std::exp(-(u - 7) * (u - 7) / 0.0002)};
    };
    const std::array<double, 3> integral = IntegrateAdaptive<3>(f, cuts, 1e-9);
    EXPECT_NEAR(integral[0] / (2 * std::tanh(30.0)), 1, 1e-9);
    EXPECT_NEAR(integral[1] / (2e-30 * std::atan(30.0)), 1, 1e-9);
    EXPECT_NEAR(integral[2] / std::sqrt(std::numbers::pi * 0.0002), 1, 1e-9);
}

TEST(AdaptiveIntegral, ZeroComponentsStayZero) {
    const double cuts[] = {1, 2};
    const auto f = [](double x) { return std::array<double, 2>{0, x}; };
    EXPECT_EQ((IntegrateAdaptive<2>(f, cuts, 1e-9)), (std::array<double, 2>{0, 1.5}));
}

// An integral that does not exist is a fault, never a figure.
TEST(AdaptiveIntegral, DivergentOrOverflowingIntegralsFault) {
    const double cuts[] = {0, 1};
    const auto pole = [](double x) { return std::array<double, 1>{1 / (x * x)}; };
    EXPECT_THROW(IntegrateAdaptive<1>(pole, cuts, 1e-9), ArithmeticFault);
    const auto huge = [](double x) { return std::array<double, 1>{1e308 * (2 + x)}; };
    EXPECT_THROW(IntegrateAdaptive<1>(huge, cuts, 1e-9), ArithmeticFault);
}

}  // namespace
}  // namespace velmora::analysis
