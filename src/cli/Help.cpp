/*
 * Builds the help texts from the command table, so every listing follows the table's order.
 * UsageBlock gathers the synopses of one group. ProgramHelp lines up the command names in a column
 * with their summaries and appends the text common to all commands. CommandHelp joins a command's
 * synopsis and its help.
 */
#include "cli/Help.h"

#include <algorithm>

#include "cli/AnalysisOptions.h"
#include "cli/CommandTable.h"

namespace velmora::cli {

namespace {

constexpr std::string_view ProgramLines = "  velmora-cli --help | --version\n";

constexpr std::string_view Common =
    "\n"
    "Each run of design and tf is a fresh calculator window: the form is chosen, the texts T are\n"
    "typed into their fields (engineering notation such as 4.7k, 10n, 4k7), and the button is\n"
    "pressed. Initial texts: fo 1k, q 1.0, h 1.0, zref 10K, er 24, ec 6; the parts are empty.\n"
    "Numbers are read and written with the decimal point \".\" whatever the locale, so that a\n"
    "script or a batch file means the same on every machine (a \",\" is ignored: 4,7k is 47k).\n"
    "Options take their value as \"--fo 1k\" or \"--fo=1k\".\n"
    "Exit status: 0 results (batch: every line answered), 2 warning (text on stderr),\n"
    "3 arithmetic fault, 64 usage error, 74 reading or writing failed (message on stderr).\n"
    "\n"
    "velmora-cli COMMAND --help, or velmora-cli help COMMAND, tells what a command does and\n"
    "which options it takes.\n";

}  // namespace

std::string UsageBlock(UsageGroup group) {
    std::string block = "Usage:\n";
    for (const Command* command : Commands()) {
        // Each synopsis ends with its own line end, so the synopses are joined with nothing
        // between them.
        if (command->group == group) block += command->synopsis;
    }
    // Only the calculator group adds the program's own --help and --version line.
    if (group == UsageGroup::Calculator) block += ProgramLines;
    // The analysis and noise commands both take parts, so their block ends with the parts
    // synopsis.
    if (group == UsageGroup::Analysis || group == UsageGroup::Noise) block += PartsSynopsis;
    return block;
}

std::string ProgramHelp() {
    std::string help = "Usage: velmora-cli COMMAND [OPTIONS]\n       velmora-cli --help | --version\n\nCommands:\n";
    // Width starts at 4 so that the "help" row, which is not in the table, fits the column. With a
    // longest name of 8 letters, every summary starts at column 2 + 8 + 2 = 12.
    std::size_t width = 4;  // "help"
    for (const Command* command : Commands()) width = std::max(width, command->name.size());
    const auto line = [&](std::string_view name, std::string_view summary) {
        // width - name.size() cannot wrap, because width is at least the length of each name
        // passed here, "help" included.
        help += "  " + std::string(name) + std::string(width - name.size() + 2, ' ') + std::string(summary) + "\n";
    };
    for (const Command* command : Commands()) line(command->name, command->summary);
    line("help", "what a command does and its options: velmora-cli help COMMAND");
    return help + std::string(Common);
}

std::string CommandHelp(const Command& command) {
    return "Usage:\n" + std::string(command.synopsis) + std::string(command.help);
}

}  // namespace velmora::cli
