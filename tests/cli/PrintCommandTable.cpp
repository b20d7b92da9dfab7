// Prints velmora-cli's command table for the tests that hold the manual page's neighbours (the
// bash completion, the JSON Schemas) to it: one line per command, its name and then its
// options, a value option with "=" after its name ("design --lpf ... --fo= ..."), an option
// that takes two values with "==" ("noise ... --band== ..."), and an option that takes one of a
// few words with the words after its "=" ("cascade ... --type=butterworth|bessel|...").
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "cli/CascadeChoices.h"
#include "cli/CommandTable.h"

namespace {

template <class Setting, std::size_t N>
std::string Words(const std::array<velmora::cli::Choice<Setting>, N>& choices) {
    std::string words;
    for (const auto& choice : choices) words += (words.empty() ? "" : "|") + std::string(choice.word);
    return words;
}

// The options of cascade that read their value from a list of choices, with the list.
std::map<std::string_view, std::string> CascadeWords() {
    using namespace velmora::cli;
    return {{"type", Words(TypeChoices)},
            {"bessel-norm", Words(BesselNormChoices)},
            {"chebyshev-fc", Words(ChebyshevCutoffChoices)},
            {"split", Words(SplitChoices)},
            {"stage-order", Words(StageOrderChoices)}};
}

}  // namespace

int main() {
    using velmora::cli::OptionKind;
    const auto cascadeWords = CascadeWords();
    for (const velmora::cli::Command* command : velmora::cli::Commands()) {
        std::string line(command->name);
        for (const velmora::cli::OptionSpec& option : command->options) {
            line += " --" + std::string(option.name);
            if (option.kind == OptionKind::Value) {
                line += '=';
                const auto words = cascadeWords.find(option.name);
                if (command->name == "cascade" && words != cascadeWords.end()) line += words->second;
            } else if (option.kind == OptionKind::Pair) {
                line += "==";
            }
        }
        std::puts(line.c_str());
    }
}
