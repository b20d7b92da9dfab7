#include "analysis/PolynomialRoots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <string>
#include <vector>

namespace velmora::analysis {
namespace {

using Complex = std::complex<double>;

struct RootsCase {
    std::string name;
    std::vector<Complex> roots;  // the polynomial is the product of (s − root), scaled
    double scale;
};

void PrintTo(const RootsCase& c, std::ostream* os) { *os << c.name; }

Polynomial FromRoots(const std::vector<Complex>& roots, double scale) {
    std::vector<Complex> c = {scale};
    for (const Complex& r : roots) {
        std::vector<Complex> next(c.size() + 1);
        for (std::size_t k = 0; k < c.size(); ++k) {
            next[k + 1] += c[k];
            next[k] -= r * c[k];
        }
        c = next;
    }
    Polynomial p;
    for (std::size_t k = 0; k < c.size(); ++k) p.c[k] = c[k].real();
    return p;
}

class Roots : public testing::TestWithParam<RootsCase> {};

TEST_P(Roots, AreFoundToFullRelativePrecision) {
    const RootsCase& c = GetParam();
    const std::vector<Complex> found = PolynomialRoots(FromRoots(c.roots, c.scale));
    ASSERT_EQ(found.size(), c.roots.size());
    for (const Complex& expected : c.roots) {
        const auto nearest = std::min_element(found.begin(), found.end(), [&](Complex a, Complex b) {
            return std::abs(a - expected) < std::abs(b - expected);
        });
        EXPECT_LT(std::abs(*nearest - expected) / std::abs(expected), 1e-12) << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Polynomials, Roots,
    testing::Values(RootsCase{"Linear", {-5}, 3}, RootsCase{"RealPair", {-1e3, -4e3}, 1e-7},
                    RootsCase{"ComplexPair", {{-300, 6000}, {-300, -6000}}, 2e-8},
                    RootsCase{"ThreeReal", {-1, -2, -3}, 1},
                    RootsCase{"FarPoleAndComplexPair", {-6e9, {-320, 6270}, {-320, -6270}}, 1e-20},
                    RootsCase{"FarPoleAndRealPair", {-6e9, -600, -7e4}, 1e-20},
                    // The −3 dB equation of a high-pass with a fast op-amp: roots 11 decades apart.
                    RootsCase{"RealRootsElevenDecadesApart", {9.6e18, -9.25e7, 1.6e7}, -5e-52},
                    RootsCase{"NearPoleAndComplexPair", {-50, {-2e4, 1e5}, {-2e4, -1e5}}, 1e-15},
                    // An op-amp pole a hundred decades above the pair: the cubic's normalised
                    // coefficients alone would reach 1e200.
                    RootsCase{"FarPoleHundredDecadesAbove", {-6e103, {-320, 6270}, {-320, -6270}}, 1e-110},
                    RootsCase{"RealPairAndFarPole", {-6e150, -600, -7e4}, 1e-160}),
    [](const auto& info) { return info.param.name; });

// A pole beyond the double range leaves the pair near the quadratic's scale, found exactly,
// and nothing else: there is no third root to give.
TEST(Roots, OfACubicWhosePoleLiesBeyondTheDoubleRangeAreThePair) {
    Polynomial p = FromRoots({{-320, 6270}, {-320, -6270}}, 1);
    p.c[3] = 1e-320;  // a coefficient of the cubic term too small for its root to be a double
    const std::vector<Complex> found = PolynomialRoots(p);
    ASSERT_EQ(found.size(), 2u);
    for (const Complex& root : found) {
        EXPECT_LT(std::abs(std::abs(root) - std::abs(Complex(-320, 6270))) / std::abs(root), 1e-12) << root;
    }
}

}  // namespace
}  // namespace velmora::analysis
