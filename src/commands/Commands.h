#pragma once

#include <cstdint>
#include <string_view>

#include "commands/MainView.h"

namespace velmora {

// How a command ended.
enum class CommandOutcome {
    Ok,       // results written
    Warning,  // input rejected with a warning, nothing computed
    Fault,    // an arithmetic fault ended the computation; shown as an error
};

// The main window's commands, named after the handlers that run them. Each works on the
// single CalcState and on the view's fields, and reports warnings and faults through the
// view. A fault leaves whatever the command had written or emptied and skips the final
// enabling of Print and Copy.
CommandOutcome ButtonCalcClick(MainView& view);  // design: parts from fo, Q, H and the reference
CommandOutcome ButtonTFClick(MainView& view);    // analysis: fo, Q, H from the parts
void RadioButtonLpfClick(MainView& view);        // the selected circuit form changed
void ButtonClrClick(MainView& view);             // empties every field but the reference and series

// Starts a fresh calculator session on `view`, as the program's start does: the one
// CalcState zeroed, then the form selected in the view applied (Print and Copy disabled).
void StartSession(MainView& view);

// Switches the presentation to the low-pass (true) or high-pass form; disables Print and Copy.
void SetFilterMode(MainView& view, bool lpf);

// Steps of the design command.
void DesignLpf(MainView& view);
void DesignHpf(MainView& view);
void ReadSeries(const MainView& view);
void ShowResults(MainView& view);
void ClearResults(MainView& view);

// Plain decimal integer with optional blanks in front and an optional sign, in the 32-bit
// range; anything else gives 0.
std::int32_t StrToIntSafe(std::u16string_view text);

}  // namespace velmora
