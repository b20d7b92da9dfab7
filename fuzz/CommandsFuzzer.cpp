// The design and analysis commands on arbitrary field texts, series texts included: each
// ends in results, a warning or a fault, never a crash or a hang. Each input runs twice, in
// the C locale and in a German one whose decimal separator is ",": texts without "." or ","
// mean the same in both, so the outcome, the message and every field must agree, but for
// the separator in the numbers written.
//
// Input: one byte choosing the command (bit 0) and the form (bit 1), then up to fifteen
// field texts in UTF-8, separated by NUL bytes, in the order of the Field enumeration.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>
#include <vector>

#include "commands/MemoryMainWindow.h"
#include "notation/Utf16.h"

namespace {

using namespace velmora;

constexpr const char* CommaLocaleName = "de_DE.UTF-8";
locale_t CommaLocale = nullptr;

struct Run {
    bool separatorFree;  // no "." or "," in any field before the command, initial texts included
    CommandOutcome outcome;
    std::vector<std::u16string> messages;
    std::vector<std::u16string> fields;
};

Run RunCommand(bool design, FilterForm form, const std::vector<std::u16string>& texts) {
    MemoryMainWindow view;
    view.SelectForm(form);
    for (std::size_t i = 0; i < texts.size(); ++i) view.SetText(static_cast<Field>(i), texts[i]);
    bool separatorFree = true;
    for (std::size_t i = 0; i < FieldCount; ++i) {
        separatorFree = separatorFree && view.Text(static_cast<Field>(i)).find_first_of(u".,") == std::u16string::npos;
    }

    Run run{separatorFree, design ? view.Design() : view.Analyse(), {}, {}};
    const std::size_t messages = view.Warnings().size() + view.Errors().size();
    const bool consistent = (run.outcome == CommandOutcome::Ok && messages == 0 && view.OutputEnabled()) ||
                            (run.outcome == CommandOutcome::Warning && view.Warnings().size() == 1 && !view.OutputEnabled()) ||
                            (run.outcome == CommandOutcome::Fault && view.Errors().size() == 1);
    if (!consistent) std::abort();
    run.messages = view.Warnings();
    run.messages.insert(run.messages.end(), view.Errors().begin(), view.Errors().end());
    for (std::size_t i = 0; i < FieldCount; ++i) run.fields.push_back(view.Text(static_cast<Field>(i)));
    return run;
}

// The decimal separator of either locale as ".". (A command may also write a fixed text
// such as "1.0", which keeps its point in every locale.)
std::u16string WithDecimalPoint(std::u16string text) {
    for (char16_t& c : text) {
        if (c == u',') c = u'.';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CommaLocale = newlocale(LC_ALL_MASK, CommaLocaleName, locale_t{});
    if (CommaLocale == nullptr) {
        std::fprintf(stderr, "CommandsFuzzer: the locale %s is not installed (scripts/install-deps)\n", CommaLocaleName);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool design = (data[0] & 1) != 0;
    const FilterForm form = (data[0] & 2) != 0 ? FilterForm::LowPass : FilterForm::HighPass;
    std::vector<std::u16string> texts;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t i = 0; i < FieldCount && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\0');
        texts.push_back(FromUtf8(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    const Run c = RunCommand(design, form, texts);
    const locale_t previous = uselocale(CommaLocale);
    const Run comma = RunCommand(design, form, texts);
    uselocale(previous);
    if (!c.separatorFree) return 0;
    if (comma.outcome != c.outcome || comma.messages != c.messages) std::abort();
    for (std::size_t i = 0; i < FieldCount; ++i) {
        if (WithDecimalPoint(comma.fields[i]) != WithDecimalPoint(c.fields[i])) std::abort();
    }
    return 0;
}
