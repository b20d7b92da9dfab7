#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/Command.h"
#include "filter/FilterParts.h"

namespace velmora::cli {

// The options given after a command's name, in the order given.
class Options {
public:
    struct Given {
        std::string_view name;
        std::string value;  // empty for a flag
        bool flag;
        std::string second;  // a pair's second value; empty for the others
    };

    explicit Options(const Command& command) : command_(&command) {}

    const Command& Of() const { return *command_; }
    const std::vector<Given>& InOrder() const { return given_; }
    bool Flag(std::string_view name) const;
    bool Has(std::string_view name) const;  // a valued option (or a pair) given
    // The last value given to the option; the fallback when none was.
    std::string ValueOr(std::string_view name, std::string_view fallback) const;
    // The last two values given to a pair option; none when it was not given.
    std::optional<std::array<std::string, 2>> PairOf(std::string_view name) const;
    // --lpf or --hpf, whichever came last; low-pass when neither.
    FilterForm Form() const;

    void Add(Given given) { given_.push_back(std::move(given)); }

private:
    const Command* command_;
    std::vector<Given> given_;
};

// The one reader of every command's options: "--name" for a flag, "--name VALUE" or
// "--name=VALUE" for a value, "--name FIRST SECOND" or "--name=FIRST SECOND" for a pair; a
// value after a blank never starts with "--" (that is a forgotten value, not a text). A stray
// argument, an option the command does not take (a flag given a value among them) and a
// missing value are usage errors naming it, reported in the order given.
std::variant<Options, CommandFailure> ReadOptions(const Command& command, std::span<const std::string> args);

}  // namespace velmora::cli
