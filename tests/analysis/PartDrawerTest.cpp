#include "analysis/PartDrawer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "filter/FormParts.h"

namespace velmora::analysis {
namespace {

struct DrawCase {
    const char* name;
    FilterForm form;
    FilterParts nominal;
    Tolerances tol;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class PartDrawerDraws : public testing::TestWithParam<DrawCase> {};

// Value for value the sets DrawSample draws from the same seed, over batches of uneven sizes
// that end and begin mid-way through the drawer's normal values.
TEST_P(PartDrawerDraws, TheSetsDrawSampleDraws) {
    const DrawCase& c = GetParam();
    RandomStream expected(5);
    RandomStream random(5);
    PartDrawer drawer(c.form, c.nominal, c.tol);
    SecondOrderBatch batch(c.form);
    std::size_t set = 0;
    for (const std::size_t count : {1u, 256u, 37u, 200u, 255u, 3u, 256u}) {
        drawer.Draw(random, count, batch);
        ASSERT_EQ(batch.Size(), count);
        for (std::size_t j = 0; j < count; ++j, ++set) {
            const FilterParts parts = DrawSample(expected, c.form, c.nominal, c.tol);
            for (const Part p : AllParts) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(batch.Column(p)[j]),
                          std::bit_cast<std::uint64_t>(velmora::ValueOf(parts, p)))
                    << "set " << set << ", " << PartName(p);
            }
        }
        std::vector<double> fo, Q, H;
        batch.Analyse(fo, Q, H);
    }
}

const FilterParts LowPass{13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
const FilterParts HighPass{5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};

// Tolerances beyond 100 % (3σ beyond 100 % for normal draws) make non-positive draws, which
// are drawn again.
INSTANTIATE_TEST_SUITE_P(
    Table, PartDrawerDraws,
    testing::Values(DrawCase{"LowPassUniform", FilterForm::LowPass, LowPass, {0.01, 0.05, Distribution::Uniform}},
                    DrawCase{"HighPassNormal", FilterForm::HighPass, HighPass, {0.01, 0.05, Distribution::Normal}},
                    DrawCase{"LowPassNormalDrawnAgain", FilterForm::LowPass, LowPass, {4, 6, Distribution::Normal}},
                    DrawCase{"HighPassUniformDrawnAgain", FilterForm::HighPass, HighPass,
                             {1.5, 2, Distribution::Uniform}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::analysis
