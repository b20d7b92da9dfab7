// The design and analysis commands on arbitrary field texts, series texts included: each
// ends in results, a warning or a fault, never a crash or a hang.
//
// Input: one byte choosing the command (bit 0) and the form (bit 1), then up to fifteen
// field texts in UTF-8, separated by NUL bytes, in the order of the Field enumeration.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/Commands.h"
#include "commands/MemoryMainView.h"
#include "notation/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    if (size == 0) return 0;
    const bool design = (data[0] & 1) != 0;
    const bool lpf = (data[0] & 2) != 0;

    MemoryMainView view;
    StartSession(view);
    view.SelectLpf(lpf);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t i = 0; i < FieldCount && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\0');
        view.SetText(static_cast<Field>(i), FromUtf8(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    const CommandOutcome outcome = design ? ButtonCalcClick(view) : ButtonTFClick(view);
    const std::size_t messages = view.Warnings().size() + view.Errors().size();
    const bool consistent = (outcome == CommandOutcome::Ok && messages == 0 && view.OutputEnabled()) ||
                            (outcome == CommandOutcome::Warning && view.Warnings().size() == 1 && !view.OutputEnabled()) ||
                            (outcome == CommandOutcome::Fault && view.Errors().size() == 1);
    if (!consistent) std::abort();
    return 0;
}
