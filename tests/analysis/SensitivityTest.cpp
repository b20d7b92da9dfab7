#include "analysis/Sensitivity.h"

#include <gtest/gtest.h>

#include <string>

#include "numeric/Real.h"

namespace velmora::analysis {
namespace {

struct PartsCase {
    const char* name;
    FilterForm form;
    FilterParts parts;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class SensitivityOf : public testing::TestWithParam<PartsCase> {};

double Quantity(const SecondOrder& r, int which) { return which == 0 ? r.fo : which == 1 ? r.Q : r.H; }

const std::array<double, PartCount>& Row(const Sensitivities& s, int which) {
    return which == 0 ? s.fo : which == 1 ? s.Q : s.H;
}

// (x/y)·∂y/∂x by a central difference in ln x; its error is of order h² ≈ 1e-10.
TEST_P(SensitivityOf, MatchesACentralDifference) {
    const auto& [name, form, parts] = GetParam();
    const Sensitivities s = ComputeSensitivities(form, parts);
    const double h = 1e-5;
    for (const Part p : FormParts(form)) {
        FilterParts up = parts;
        FilterParts down = parts;
        velmora::ValueOf(up, p) *= 1 + h;
        velmora::ValueOf(down, p) *= 1 - h;
        const SecondOrder a = AnalyseParts(form, up);
        const SecondOrder b = AnalyseParts(form, down);
        const SecondOrder y = AnalyseParts(form, parts);
        for (int which = 0; which < 3; ++which) {
            const double numeric = (Quantity(a, which) - Quantity(b, which)) / (2 * h * Quantity(y, which));
            EXPECT_NEAR(Row(s, which)[static_cast<std::size_t>(p)], numeric, 1e-8)
                << PartName(p) << " quantity " << which;
        }
    }
}

// fo scales as 1/(R·C): the resistors' sensitivities sum to −1, the capacitors' too. Q and
// H are dimensionless: both sums are 0. The unused slot stays 0.
TEST_P(SensitivityOf, SumsFollowFromScaling) {
    const auto& [name, form, parts] = GetParam();
    const Sensitivities s = ComputeSensitivities(form, parts);
    for (int which = 0; which < 3; ++which) {
        double resistors = 0;
        double capacitors = 0;
        for (const Part p : FormParts(form)) (IsResistor(p) ? resistors : capacitors) += Row(s, which)[static_cast<std::size_t>(p)];
        const double expected = which == 0 ? -1 : 0;
        EXPECT_NEAR(resistors, expected, 1e-15) << which;
        EXPECT_NEAR(capacitors, expected, 1e-15) << which;
        const Part unused = form == FilterForm::LowPass ? Part::C3 : Part::R3;
        EXPECT_EQ(Row(s, which)[static_cast<std::size_t>(unused)], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SensitivityOf,
    testing::Values(PartsCase{"LowPassEqualResistors", FilterForm::LowPass, {10e3, 10e3, 10e3, 10e-9, 1e-9, 0}},
                    PartsCase{"LowPassGainTwo", FilterForm::LowPass, {10e3, 20e3, 10e3, 10e-9, 1e-9, 0}},
                    PartsCase{"LowPassHighQ", FilterForm::LowPass, {13e3, 13e3, 18e3, 330e-9, 330e-12, 0}},
                    PartsCase{"HighPassEqualCapacitors", FilterForm::HighPass, {10e3, 100e3, 0, 10e-9, 10e-9, 10e-9}},
                    PartsCase{"HighPassUnequal", FilterForm::HighPass, {5.1e3, 51e3, 0, 22e-9, 10e-9, 4.7e-9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sensitivity, UnusablePartsFaultLikeTheAnalysis) {
    EXPECT_THROW(ComputeSensitivities(FilterForm::LowPass, {10e3, 10e3, 0, 10e-9, 1e-9, 0}), ArithmeticFault);
    EXPECT_THROW(ComputeSensitivities(FilterForm::HighPass, {10e3, 10e3, 0, 10e-9, 0, 10e-9}), ArithmeticFault);
}

}  // namespace
}  // namespace velmora::analysis
