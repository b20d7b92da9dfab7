// Prints velmora-cli's command table for the tests that hold the manual page's neighbours (the
// bash completion, the JSON Schemas) to it: one line per command, its name and then its
// options, a value option with "=" after its name ("design --lpf ... --fo= ...").
#include <cstdio>
#include <string>

#include "cli/CommandTable.h"

int main() {
    for (const velmora::cli::Command* command : velmora::cli::Commands()) {
        std::string line(command->name);
        for (const velmora::cli::OptionSpec& option : command->options) {
            line += " --" + std::string(option.name);
            if (option.kind == velmora::cli::OptionKind::Value) line += '=';
        }
        std::puts(line.c_str());
    }
}
