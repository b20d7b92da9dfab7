// DesignFromTexts, the design for callers without a window, gives the parts the design
// command leaves in its window's state, bit for bit, and refuses where the command refuses,
// with the command's own message.
#include "commands/DesignReading.h"

#include <gtest/gtest.h>

#include <cstring>

#include "commands/MemoryMainWindow.h"
#include "notation/Utf16.h"

namespace velmora {
namespace {

struct DesignCase {
    const char* name;
    FilterForm form;
    const char16_t *fo, *q, *h, *zref, *er, *ec;

    DesignTexts Texts() const { return {fo, q, h, zref, er, ec}; }
};

void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

// The design command on the case's texts in a fresh window.
MemoryMainWindow& RunCommand(MemoryMainWindow& window, const DesignCase& c) {
    window.SelectForm(c.form);
    const DesignTexts texts = c.Texts();
    for (const Field field : {Field::EditFo, Field::EditQ, Field::EditH, Field::EditStdR, Field::ComboBoxER,
                              Field::ComboBoxEC}) {
        window.SetText(field, *texts.Text(field));
    }
    window.Design();
    return window;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Designed : public ::testing::TestWithParam<DesignCase> {};

TEST_P(Designed, EqualsTheDesignCommandsParts) {
    const DesignCase& c = GetParam();
    const auto design = DesignFromTexts(c.form, c.Texts());
    MemoryMainWindow window;
    RunCommand(window, c);
    ASSERT_TRUE(window.Warnings().empty() && window.Errors().empty());
    const auto* designed = std::get_if<DesignedParts>(&design);
    ASSERT_TRUE(designed);
    const FilterParts command = FinalParts(window.State());
    for (const Part part : FormParts(c.form)) {
        EXPECT_TRUE(SameBits(ValueOf(designed->parts, part), ValueOf(command, part)))
            << PartName(part) << ": " << ValueOf(designed->parts, part) << " vs " << ValueOf(command, part);
    }
    EXPECT_TRUE(SameBits(designed->achieved.fo, window.State().FoResult.value()));
    EXPECT_TRUE(SameBits(designed->achieved.Q, window.State().QResult.value()));
    EXPECT_TRUE(SameBits(designed->achieved.H, window.State().HResult.value()));
}

INSTANTIATE_TEST_SUITE_P(
    BothForms, Designed,
    ::testing::Values(DesignCase{"lpf_defaults", FilterForm::LowPass, u"1k", u"0.707", u"1", u"10k", u"24", u"6"},
                      DesignCase{"lpf_gain_10_E96_E24", FilterForm::LowPass, u"3.3k", u"2.5", u"10", u"4k7", u"96", u"24"},
                      DesignCase{"lpf_unrounded", FilterForm::LowPass, u"50", u"0.5", u"0.5", u"100k", u"0", u"0"},
                      DesignCase{"lpf_unreadable_gain_is_unity", FilterForm::LowPass, u"1k", u"1", u"x", u"10k", u"24", u"6"},
                      DesignCase{"hpf_defaults", FilterForm::HighPass, u"1k", u"0.707", u"1", u"10k", u"24", u"6"},
                      DesignCase{"hpf_high_q_E12", FilterForm::HighPass, u"20k", u"8", u"2", u"1k", u"12", u"12"},
                      DesignCase{"hpf_unrounded", FilterForm::HighPass, u"7", u"1.3", u"0.3", u"1M", u"0", u"0"}),
    [](const auto& info) { return std::string(info.param.name); });

class Refused : public ::testing::TestWithParam<DesignCase> {};

// Where the command warns or faults, the refusal carries the same outcome and message.
TEST_P(Refused, AsTheCommandDoes) {
    const DesignCase& c = GetParam();
    const auto design = DesignFromTexts(c.form, c.Texts());
    MemoryMainWindow window;
    const CommandOutcome outcome =
        RunCommand(window, c).Errors().empty() ? CommandOutcome::Warning : CommandOutcome::Fault;
    const auto* refusal = std::get_if<DesignRefusal>(&design);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->outcome, outcome);
    const auto& messages = outcome == CommandOutcome::Fault ? window.Errors() : window.Warnings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ToUtf8(refusal->message), ToUtf8(messages.front()));
}

INSTANTIATE_TEST_SUITE_P(
    WarningsAndFaults, Refused,
    ::testing::Values(DesignCase{"no_fo", FilterForm::LowPass, u"", u"0.707", u"1", u"10k", u"24", u"6"},
                      DesignCase{"no_q", FilterForm::HighPass, u"1k", u"q", u"1", u"10k", u"24", u"6"},
                      DesignCase{"negative_fo", FilterForm::LowPass, u"-1k", u"0.707", u"1", u"10k", u"24", u"6"},
                      DesignCase{"no_reference_lpf", FilterForm::LowPass, u"1k", u"0.707", u"1", u"abc", u"24", u"6"},
                      DesignCase{"no_reference_hpf", FilterForm::HighPass, u"1k", u"0.707", u"1", u"", u"24", u"6"},
                      DesignCase{"series_out_of_range", FilterForm::HighPass, u"1k", u"0.707", u"1", u"10k", u"463", u"6"},
                      DesignCase{"negative_series", FilterForm::LowPass, u"1k", u"0.707", u"1", u"10k", u"24", u"-1"},
                      DesignCase{"tiny_q_lpf", FilterForm::LowPass, u"1k", u"1e-170", u"1", u"10k", u"24", u"6"},
                      DesignCase{"tiny_q_hpf", FilterForm::HighPass, u"1k", u"1e-170", u"1", u"10k", u"24", u"6"},
                      DesignCase{"zero_reference_hpf_faults", FilterForm::HighPass, u"1k", u"1", u"1", u"0", u"24", u"6"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
