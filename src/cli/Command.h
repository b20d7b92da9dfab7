#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/CommandFailure.h"

namespace velmora::cli {

class Options;

enum class OptionKind {
    Flag,   // --name
    Value,  // --name VALUE or --name=VALUE; a separate VALUE never starts with "--"
    Pair,   // --name FIRST SECOND or --name=FIRST SECOND, the same rule for each value
};

struct OptionSpec {
    std::string_view name;  // without the "--"
    OptionKind kind;
};

// The synopsis block shown after a usage error: the command's own and its siblings'.
enum class UsageGroup { Calculator, Analysis, Noise, ToleranceSearch, Cascade };

// How a command's warnings and faults read on standard error: as the calculator's own
// message alone, or after "velmora-cli: ". (Usage and I/O errors always name the program.)
enum class FailureVoice { Calculator, Program };

struct Streams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// What a command gives: text for standard output (written even when it also fails, as a
// --json result of a warning is), and how it failed, if it did.
struct CommandResult {
    std::string out;
    std::optional<CommandFailure> failure;
};

// One command of velmora-cli: its name, what --help says of it, the options it takes and the
// function that runs it. The command table lists them all.
struct Command {
    std::string_view name;
    std::string_view summary;   // one line in velmora-cli --help
    std::string_view synopsis;  // its "  velmora-cli NAME ..." lines
    std::string_view help;      // what NAME --help says after the synopsis: more synopsis
                                // lines, or a blank line and the text
    UsageGroup group;
    FailureVoice voice;
    std::span<const OptionSpec> options;
    // Why a command without options takes no arguments either, said when it is given some.
    std::string_view noArguments;
    // For commands whose options depend on their order: a failure for the next option, given
    // those before it; none where any order is fine.
    std::optional<CommandFailure> (*checkNext)(const Options& before, const OptionSpec& next);
    CommandResult (*run)(const Options& options, const Streams& streams);
};

}  // namespace velmora::cli
