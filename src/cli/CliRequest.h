#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/CommandOutcome.h"
#include "commands/MainView.h"

namespace velmora::cli {

enum class CliCommand { Design, Transfer };

// One run of a command in a fresh main window: the form is chosen first, then the texts are
// typed into their fields, then the command's button is pressed.
struct CliRequest {
    CliCommand command = CliCommand::Design;
    FilterForm form = FilterForm::LowPass;
    std::vector<std::pair<Field, std::u16string>> typed;
};

// The field whose command-line and JSON key is `key` (FieldTable).
std::optional<Field> FieldForKey(std::string_view key);

// The part values reported after a successful command, in the order R1 R2 R3 C1 C2 C3 fo Q H;
// the part the form does not use has none.
inline constexpr std::array<std::string_view, 9> ValueKeys = {"R1", "R2", "R3", "C1", "C2", "C3", "fo", "Q", "H"};

struct CliResult {
    CommandOutcome outcome = CommandOutcome::Ok;
    std::u16string message;  // the warning or the fault's text
    std::array<std::u16string, FieldCount> fields;
    std::array<std::optional<double>, ValueKeys.size()> values;  // only when the outcome is Ok
    std::u16string report;                                       // CR LF line ends; only when Ok
};

CliResult RunRequest(const CliRequest& request);

}  // namespace velmora::cli
