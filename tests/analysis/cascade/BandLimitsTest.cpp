// Order from band limits: the textbook minimum orders, the pass-band edge met exactly,
// and the refusals.
#include "analysis/cascade/BandLimits.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "analysis/cascade/CascadeDesign.h"
#include "analysis/cascade/SectionResponse.h"

namespace velmora::cascade {
namespace {

struct OrderCase {
    std::string name;
    ApproximationType type;
    FilterForm form;
    BandLimits spec;
    int order;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ClassicOrder : public testing::TestWithParam<OrderCase> {};

// The minimum orders of the textbook formulas: Butterworth n ≥ log((10^(as/10) − 1)/(10^(ap/10) − 1)) /
// (2·log(fs/fp)), Chebyshev n ≥ acosh(√((10^(as/10) − 1)/(10^(ap/10) − 1))) / acosh(fs/fp).
// Bessel and Linkwitz–Riley from their responses (Bessel's gentle slope needs high orders).
const OrderCase ClassicCases[] = {
    {"Butterworth05dB40dBOctaveAndAHalf", ApproximationType::Butterworth, FilterForm::LowPass, {1000, 0.5, 3000, 40}, 6},
    {"Chebyshev1dB40dB", ApproximationType::Chebyshev, FilterForm::LowPass, {1000, 1, 3000, 40}, 4},
    {"Chebyshev05dB40dB", ApproximationType::Chebyshev, FilterForm::LowPass, {1000, 0.5, 3000, 40}, 4},
    {"Butterworth1dB20dBOctave", ApproximationType::Butterworth, FilterForm::LowPass, {1000, 1, 2000, 20}, 5},
    {"Chebyshev1dB20dBOctave", ApproximationType::Chebyshev, FilterForm::LowPass, {1000, 1, 2000, 20}, 3},
    {"Butterworth3dB60dBOctave", ApproximationType::Butterworth, FilterForm::LowPass, {1000, 3.0103, 2000, 60}, 10},
    {"TelephoneBandButterworth", ApproximationType::Butterworth, FilterForm::LowPass, {3400, 0.5, 8000, 60}, 10},
    {"TelephoneBandChebyshev", ApproximationType::Chebyshev, FilterForm::LowPass, {3400, 0.5, 8000, 60}, 6},
    {"HighPassMirrorsButterworth", ApproximationType::Butterworth, FilterForm::HighPass, {3000, 0.5, 1000, 40}, 6},
    {"HighPassMirrorsChebyshev", ApproximationType::Chebyshev, FilterForm::HighPass, {3000, 1, 1000, 40}, 4},
    {"BesselDecadeWide", ApproximationType::Bessel, FilterForm::LowPass, {1000, 3, 10000, 40}, 3},
    {"LinkwitzRileyGoesByTwos", ApproximationType::LinkwitzRiley, FilterForm::LowPass, {1000, 1, 4000, 40}, 6},
};

TEST_P(ClassicOrder, IsTheTextbookMinimumWithThePassBandEdgeMetExactly) {
    const OrderCase& c = GetParam();
    ASSERT_FALSE(CheckBandLimits(c.form, c.spec));
    Approximation a{c.type};
    const OrderChoice choice = ChooseOrder(c.form, a, c.spec);
    ASSERT_TRUE(choice.met);
    EXPECT_EQ(choice.order, c.order);
    EXPECT_GE(choice.attenuationAtFsDb, c.spec.as);

    // The loss at fp is ap, at fs the attenuation reported.
    a.order = choice.order;
    a.rippleDb = choice.rippleDb;
    const auto loss = [&](const Approximation& x, double f) {
        const double w = c.form == FilterForm::LowPass ? f / choice.fc : choice.fc / f;
        return LossDb(x, NormalisedSections(x), w);
    };
    EXPECT_NEAR(loss(a, c.spec.fp), c.spec.ap, 1e-9);
    EXPECT_NEAR(loss(a, c.spec.fs), choice.attenuationAtFsDb, 1e-9);
    if (c.type == ApproximationType::Chebyshev) {
        EXPECT_EQ(choice.rippleDb, c.spec.ap);
        EXPECT_EQ(choice.fc, c.spec.fp) << "fc is the ripple edge, at fp";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassicOrder, testing::ValuesIn(ClassicCases),
                         [](const auto& info) { return info.param.name; });

TEST(ChebyshevFromBandLimits, HalfPowerCutOffLiesBeyondTheRippleEdgeAtFp) {
    Approximation a{ApproximationType::Chebyshev};
    a.chebyshevCutoff = ChebyshevCutoff::MinusThreeDb;
    const BandLimits spec{1000, 1, 3000, 40};
    const OrderChoice choice = ChooseOrder(FilterForm::LowPass, a, spec);
    EXPECT_EQ(choice.order, 4);
    a.order = 4;
    a.rippleDb = 1;
    EXPECT_NEAR(choice.fc, 1000 / RippleEdge(a), 1e-9);
    const OrderChoice high = ChooseOrder(FilterForm::HighPass, a, {1000, 1, 1000 / 3.0, 40});
    EXPECT_NEAR(high.fc, 1000 * RippleEdge(a), 1e-9) << "the high-pass edge mirrors to fc·(edge)";
}

TEST(OrderFromBandLimits, BeyondTheTenthOrderIsRefusedWithWhatTheTenthReaches) {
    CascadeRequest r;
    r.bands = BandLimits{1000, 0.1, 1200, 80};
    const CascadeDesign d = DesignCascade(r);
    ASSERT_TRUE(d.problem);
    EXPECT_EQ(d.problem->kind, ProblemKind::OrderTooHigh);
    EXPECT_EQ(d.problem->subject, "as");
    EXPECT_TRUE(d.stages.empty());
    ASSERT_TRUE(d.bands);
    EXPECT_EQ(d.approximation.order, 10);
    const OrderChoice tenth = ChooseOrder(FilterForm::LowPass, {ApproximationType::Butterworth}, *r.bands);
    EXPECT_EQ(d.bands->attenuationAtFsDb, tenth.attenuationAtFsDb);
    EXPECT_LT(tenth.attenuationAtFsDb, 80);
    EXPECT_NE(d.problem->message.find("10th order reaches"), std::string::npos) << d.problem->message;
}

TEST(OrderFromBandLimits, LinkwitzRileyStopsAtTheEighthOrder) {
    const OrderChoice choice = ChooseOrder(FilterForm::LowPass, {ApproximationType::LinkwitzRiley}, {1000, 1, 1500, 80});
    EXPECT_FALSE(choice.met);
    EXPECT_EQ(choice.order, 8);
}

TEST(OrderFromBandLimits, DesignReportsTheOrderFcAndAttenuation) {
    CascadeRequest r;
    r.bands = BandLimits{1000, 0.5, 3000, 40};
    const CascadeDesign d = DesignCascade(r);
    ASSERT_FALSE(d.problem) << d.problem->message;
    EXPECT_EQ(d.approximation.order, 6);
    EXPECT_EQ(d.stages.size(), 3u);
    ASSERT_TRUE(d.bands);
    EXPECT_GE(d.bands->attenuationAtFsDb, 40);
    // 10·log10(1 + (fp/fc)^12) = 0.5 dB
    EXPECT_NEAR(d.fc, 1000 / std::pow(std::pow(10, 0.05) - 1, 1.0 / 12), 1e-9);
}

struct BadSpecCase {
    std::string name;
    FilterForm form;
    BandLimits spec;
    ProblemKind kind;
    std::string subject;
};

void PrintTo(const BadSpecCase& c, std::ostream* os) { *os << c.name; }

class BadBandLimits : public testing::TestWithParam<BadSpecCase> {};

TEST_P(BadBandLimits, IsRefusedNamingItsFigure) {
    const BadSpecCase& c = GetParam();
    const std::optional<CascadeProblem> problem = CheckBandLimits(c.form, c.spec);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, c.kind);
    EXPECT_EQ(problem->subject, c.subject);
    CascadeRequest r;
    r.form = c.form;
    r.bands = c.spec;
    const CascadeDesign d = DesignCascade(r);
    ASSERT_TRUE(d.problem);
    EXPECT_EQ(d.problem->kind, c.kind);
}

const double Nan = std::nan("");
const double Inf = HUGE_VAL;
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBandLimits,
    testing::Values(BadSpecCase{"FpZero", FilterForm::LowPass, {0, 1, 3000, 40}, ProblemKind::NotPositive, "fp"},
                    BadSpecCase{"ApNan", FilterForm::LowPass, {1000, Nan, 3000, 40}, ProblemKind::NotPositive, "ap"},
                    BadSpecCase{"FsInfinite", FilterForm::LowPass, {1000, 1, Inf, 40}, ProblemKind::NotPositive, "fs"},
                    BadSpecCase{"AsNegative", FilterForm::LowPass, {1000, 1, 3000, -40}, ProblemKind::NotPositive, "as"},
                    BadSpecCase{"LowPassBandsReversed", FilterForm::LowPass, {3000, 1, 1000, 40},
                                ProblemKind::BandsReversed, "fs"},
                    BadSpecCase{"HighPassBandsReversed", FilterForm::HighPass, {1000, 1, 3000, 40},
                                ProblemKind::BandsReversed, "fs"},
                    BadSpecCase{"EqualBands", FilterForm::LowPass, {1000, 1, 1000, 40}, ProblemKind::BandsReversed, "fs"},
                    BadSpecCase{"ApNotBelowAs", FilterForm::LowPass, {1000, 40, 3000, 40}, ProblemKind::LossOutOfRange,
                                "ap"},
                    BadSpecCase{"AsBeyondReach", FilterForm::LowPass, {1000, 1, 3000, 5000}, ProblemKind::LossOutOfRange,
                                "as"},
                    BadSpecCase{"ApTooSmall", FilterForm::LowPass, {1000, 1e-9, 3000, 40}, ProblemKind::LossOutOfRange,
                                "ap"}),
    [](const auto& info) { return info.param.name; });

TEST(ChebyshevFromBandLimits, NeedsApWithinTheRippleRange) {
    CascadeRequest r;
    r.approximation.type = ApproximationType::Chebyshev;
    r.bands = BandLimits{1000, 4, 3000, 40};
    const CascadeDesign d = DesignCascade(r);
    ASSERT_TRUE(d.problem);
    EXPECT_EQ(d.problem->kind, ProblemKind::RippleOutOfRange);
    EXPECT_EQ(d.problem->subject, "ap");
}

}  // namespace
}  // namespace velmora::cascade
