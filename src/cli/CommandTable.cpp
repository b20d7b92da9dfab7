/*
 * Holds the fixed list of commands and finds one either by its exact name or, for a mistyped name,
 * by the smallest optimal string alignment distance. Commands() builds its array once, on the
 * first call, from each command's accessor. Both lookups therefore walk the commands in the
 * array's order.
 */
#include "cli/CommandTable.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cli/CalculatorCommands.h"
#include "cli/NoiseCommand.h"
#include "cli/CascadeCommand.h"
#include "cli/ResponseCommands.h"
#include "cli/SearchCommand.h"
#include "cli/ToleranceCommand.h"

namespace velmora::cli {

namespace {

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of
// neighbours each count one.
std::size_t Distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b. Row and
    // column zero count pure deletions and pure insertions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of neighbours costs one edit, so "desgin" is at distance 1 from "design", not
            // 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::span<const Command* const> Commands() {
    static const std::array<const Command*, 9> commands = {&DesignCommand(),    &TransferCommand(), &BatchCommand(),
                                                           &ResponseCommand(),  &SpiceCommand(),    &NoiseCommand(),
                                                           &ToleranceCommand(), &SearchCommand(),   &CascadeCommand()};
    return commands;
}

const Command* FindCommand(std::string_view name) {
    for (const Command* command : Commands()) {
        if (command->name == name) return command;
    }
    return nullptr;
}

const Command* NearestCommand(std::string_view name) {
    constexpr std::size_t MostEdits = 2;
    const Command* nearest = nullptr;
    // best starts at three, so only distances of 0 to 2 are kept. The strict < means a tie keeps
    // the command that comes earlier in the table.
    std::size_t best = MostEdits + 1;
    for (const Command* command : Commands()) {
        // For "ft", tf is at distance 1, below both best and its length 2, so it is chosen. For
        // "xy", tf is at 2, which is not below 2, so tf is never suggested.
        const std::size_t d = Distance(name, command->name);
        // A short name is only near when fewer edits than its length are needed.
        if (d < best && d < command->name.size()) {
            best = d;
            nearest = command;
        }
    }
    return nearest;
}

}  // namespace velmora::cli
