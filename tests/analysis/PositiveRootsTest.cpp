#include "analysis/PositiveRoots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velmora::analysis {
namespace {

struct PositiveRootsCase {
    std::string name;
    std::vector<double> roots;  // all real; the polynomial is the product of (x − root), scaled
    double scale;
};

void PrintTo(const PositiveRootsCase& c, std::ostream* os) { *os << c.name; }

Quintic FromRoots(const std::vector<double>& roots, double scale) {
    Quintic p{{scale}};
    for (const double r : roots) p = p * Quintic{{-r, 1}};
    return p;
}

class PositiveRootsOf : public testing::TestWithParam<PositiveRootsCase> {};

TEST_P(PositiveRootsOf, AreEveryPositiveRootToFullPrecision) {
    const PositiveRootsCase& c = GetParam();
    std::vector<double> found;
    AddPositiveRoots(FromRoots(c.roots, c.scale), found);
    std::vector<double> expected;
    std::copy_if(c.roots.begin(), c.roots.end(), std::back_inserter(expected), [](double r) { return r > 0; });
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i] / expected[i], 1, 1e-12) << expected[i];
}

INSTANTIATE_TEST_SUITE_P(
    Polynomials, PositiveRootsOf,
    testing::Values(PositiveRootsCase{"Linear", {2.5}, -3}, PositiveRootsCase{"QuadraticBothSigns", {-4, 0.25}, 1e-9},
                    PositiveRootsCase{"CubicNonePositive", {-1, -2, -3}, 1},
                    PositiveRootsCase{"QuarticTwoPositive", {-7, 0.5, 3, -1e4}, 2},
                    PositiveRootsCase{"QuarticFourPositive", {1, 1.5, 2, 3}, 1},
                    PositiveRootsCase{"QuinticFivePositive", {0.1, 0.2, 3, 40, 500}, -0.5},
                    // The scaled GBW equations: roots many decades apart.
                    PositiveRootsCase{"QuinticTwelveDecades", {1e-6, 3e-3, -2, 7e2, 1e6}, 1e3}),
    [](const auto& info) { return info.param.name; });

TEST(PositiveRoots, NoneForAPolynomialWithoutRealRoots) {
    std::vector<double> found;
    AddPositiveRoots(Quintic{{1, 0, 2, 0, 1}}, found);  // (x² + 1)²
    AddPositiveRoots(Quintic{{5}}, found);
    AddPositiveRoots(Quintic{}, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace velmora::analysis
