// DesignParts gives the parts the design command leaves in the calculation state, bit for
// bit, without touching that state; where the command warns it gives none, where it faults
// it throws.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "FreshWindow.h"
#include "filter/DesignParts.h"
#include "notation/ParseEng.h"

namespace velmora {
namespace {

struct DesignCase {
    const char* name;
    bool lpf;
    const char16_t *fo, *q, *h, *zref, *er, *ec;
};

void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

class DesignPartsTest : public testing_support::FreshWindow, public ::testing::WithParamInterface<DesignCase> {
protected:
    std::optional<FilterParts> Designed(const DesignCase& c) const {
        return DesignParts(c.lpf ? FilterForm::LowPass : FilterForm::HighPass, ParseEng(c.fo), ParseEng(c.q),
                           ParseEng(c.h), ParseEng(c.zref), StrToIntSafe(c.er), StrToIntSafe(c.ec));
    }
    CommandOutcome RunCommand(const DesignCase& c) {
        view.SelectLpf(c.lpf);
        Type(Field::EditFo, c.fo);
        Type(Field::EditQ, c.q);
        Type(Field::EditH, c.h);
        Type(Field::EditStdR, c.zref);
        Type(Field::ComboBoxER, c.er);
        Type(Field::ComboBoxEC, c.ec);
        return ButtonCalcClick(view);
    }
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field of a state, the numbers by their bits (NaN included).
bool SameState(const TCalcState& a, const TCalcState& b) {
    const auto numbers = [](const TCalcState& s) {
        return std::array{s.FoResult, s.QResult, s.HResult, s.C1, s.C2, s.C3, s.R1, s.R2, s.R3,
                          s.Fo, s.Q, s.H, s.R1Raw, s.R2Raw, s.R3Raw, s.C1Raw, s.C2Raw, s.C3Raw};
    };
    const auto x = numbers(a), y = numbers(b);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!SameBits(x[i].value(), y[i].value())) return false;
    }
    return a.SeriesR == b.SeriesR && a.SeriesC == b.SeriesC && a.IsLpf == b.IsLpf && a.DesignMode == b.DesignMode &&
           a.ResultValid == b.ResultValid;
}

TEST_P(DesignPartsTest, EqualsTheDesignCommandsParts) {
    const DesignCase& c = GetParam();
    RunCommand({"earlier", !c.lpf, u"5k", u"3", u"2", u"2k2", u"12", u"12"});  // a state to keep
    const TCalcState before = CalcState;
    const auto parts = Designed(c);
    EXPECT_TRUE(SameState(before, CalcState)) << "the program's state was changed";
    ASSERT_EQ(RunCommand(c), CommandOutcome::Ok);
    ASSERT_TRUE(parts);
    const TCalcState& S = CalcState;
    const double expected[] = {S.R1.value(), S.R2.value(), S.R3.value(), S.C1.value(), S.C2.value(), S.C3.value()};
    const double got[] = {parts->R1, parts->R2, parts->R3, parts->C1, parts->C2, parts->C3};
    const int unused = c.lpf ? 5 : 2;  // the command leaves the other form's part as it was
    for (int i = 0; i < 6; ++i) {
        if (i == unused) continue;
        EXPECT_TRUE(SameBits(got[i], expected[i])) << i << ": " << got[i] << " vs " << expected[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothForms, DesignPartsTest,
    ::testing::Values(DesignCase{"lpf_defaults", true, u"1k", u"0.707", u"1", u"10k", u"24", u"6"},
                      DesignCase{"lpf_gain_10_E96_E24", true, u"3.3k", u"2.5", u"10", u"4k7", u"96", u"24"},
                      DesignCase{"lpf_unrounded", true, u"50", u"0.5", u"0.5", u"100k", u"0", u"0"},
                      DesignCase{"hpf_defaults", false, u"1k", u"0.707", u"1", u"10k", u"24", u"6"},
                      DesignCase{"hpf_high_q_E12", false, u"20k", u"8", u"2", u"1k", u"12", u"12"},
                      DesignCase{"hpf_unrounded", false, u"7", u"1.3", u"0.3", u"1M", u"0", u"0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    DesignCase request;
    CommandOutcome command;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class DesignPartsRefusedTest : public testing_support::FreshWindow, public ::testing::WithParamInterface<RefusedCase> {};

// Where the command warns there are no parts; where it faults the same fault is thrown.
TEST_P(DesignPartsRefusedTest, RefusesAsTheCommandDoes) {
    const RefusedCase& c = GetParam();
    const DesignCase& r = c.request;
    const auto design = [&] {
        return DesignParts(r.lpf ? FilterForm::LowPass : FilterForm::HighPass, ParseEng(r.fo), ParseEng(r.q),
                           ParseEng(r.h), ParseEng(r.zref), StrToIntSafe(r.er), StrToIntSafe(r.ec));
    };
    view.SelectLpf(r.lpf);
    for (const auto& [field, text] : {std::pair{Field::EditFo, r.fo}, {Field::EditQ, r.q}, {Field::EditH, r.h},
                                      {Field::EditStdR, r.zref}, {Field::ComboBoxER, r.er}, {Field::ComboBoxEC, r.ec}}) {
        view.SetText(field, text);
    }
    ASSERT_EQ(ButtonCalcClick(view), c.command);
    if (c.command == CommandOutcome::Warning) {
        EXPECT_FALSE(design());
    } else {
        EXPECT_THROW(design(), ArithmeticFault);
    }
}

INSTANTIATE_TEST_SUITE_P(
    WarningsAndFaults, DesignPartsRefusedTest,
    ::testing::Values(
        RefusedCase{"no_reference", {"", true, u"1k", u"0.707", u"1", u"abc", u"24", u"6"}, CommandOutcome::Warning},
        RefusedCase{"series_out_of_range", {"", false, u"1k", u"0.707", u"1", u"10k", u"463", u"6"}, CommandOutcome::Warning},
        RefusedCase{"negative_series", {"", true, u"1k", u"0.707", u"1", u"10k", u"24", u"-1"}, CommandOutcome::Warning},
        RefusedCase{"tiny_q_lpf", {"", true, u"1k", u"1e-170", u"1", u"10k", u"24", u"6"}, CommandOutcome::Fault},
        RefusedCase{"tiny_q_hpf", {"", false, u"1k", u"1e-170", u"1", u"10k", u"24", u"6"}, CommandOutcome::Fault}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
