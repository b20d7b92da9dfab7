#include "analysis/SecondOrderBatch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/RandomStream.h"
#include "numeric/Real.h"

namespace velmora::analysis {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// AnalyseParts set by set: the results of those that do not fault, and how many fault.
struct Reference {
    std::vector<double> fo, Q, H;
    std::size_t faulted = 0;
};
Reference Analysed(FilterForm form, const std::vector<FilterParts>& sets) {
    Reference r;
    for (const FilterParts& parts : sets) {
        try {
            const SecondOrder y = AnalyseParts(form, parts);
            r.fo.push_back(y.fo);
            r.Q.push_back(y.Q);
            r.H.push_back(y.H);
        } catch (const ArithmeticFault&) {
            ++r.faulted;
        }
    }
    return r;
}

// Parts spread over many decades, some beyond the plain range, some zero or at the edge of
// the double range, so that the checked path and its faults are taken too.
std::vector<FilterParts> Sets(std::size_t n, double wildShare) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> decade(-12, 7);
    std::uniform_real_distribution<double> share(0, 1);
    const double wild[] = {0.0, 1e-310, 1e200, 1e-200, 1e308, 0x1p-101, 0x1p101};
    std::vector<FilterParts> sets(n);
    for (FilterParts& p : sets) {
        for (double* v : {&p.R1, &p.R2, &p.R3, &p.C1, &p.C2, &p.C3}) {
            *v = share(random) < wildShare ? wild[random() % std::size(wild)] : std::pow(10.0, decade(random));
        }
    }
    return sets;
}

class SecondOrderBatchForm : public testing::TestWithParam<std::tuple<FilterForm, double>> {};

// The same results bit for bit, the same sets left out, in the same order, whether a batch
// runs the plain path or the checked one.
TEST_P(SecondOrderBatchForm, GivesWhatAnalysePartsGives) {
    const auto [form, wildShare] = GetParam();
    const std::vector<FilterParts> sets = Sets(3 * SecondOrderBatch::Capacity + 17, wildShare);
    const Reference expected = Analysed(form, sets);
    SecondOrderBatch batch(form);
    std::vector<double> fo, Q, H;
    std::size_t faulted = 0;
    for (const FilterParts& parts : sets) {
        if (batch.Add(parts)) faulted += batch.Analyse(fo, Q, H);
    }
    faulted += batch.Analyse(fo, Q, H);
    EXPECT_EQ(faulted, expected.faulted);
    ASSERT_EQ(fo.size(), expected.fo.size());
    for (std::size_t i = 0; i < fo.size(); ++i) {
        ASSERT_EQ(Bits(fo[i]), Bits(expected.fo[i])) << i;
        ASSERT_EQ(Bits(Q[i]), Bits(expected.Q[i])) << i;
        ASSERT_EQ(Bits(H[i]), Bits(expected.H[i])) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(FormsAndShares, SecondOrderBatchForm,
                         testing::Combine(testing::Values(FilterForm::LowPass, FilterForm::HighPass),
                                          testing::Values(0.0, 0.002, 0.2)));

TEST(SecondOrderBatch, SaysWhenFullAndStartsEmptyAfterAnalysing) {
    SecondOrderBatch batch(FilterForm::LowPass);
    const FilterParts parts{13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
    for (std::size_t i = 1; i < SecondOrderBatch::Capacity; ++i) ASSERT_FALSE(batch.Add(parts));
    EXPECT_TRUE(batch.Add(parts));
    std::vector<double> fo, Q, H;
    EXPECT_EQ(batch.Analyse(fo, Q, H), 0u);
    EXPECT_EQ(fo.size(), SecondOrderBatch::Capacity);
    EXPECT_EQ(batch.Analyse(fo, Q, H), 0u);
    EXPECT_EQ(fo.size(), SecondOrderBatch::Capacity);
}

}  // namespace
}  // namespace velmora::analysis
