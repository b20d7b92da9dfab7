#pragma once

#include <string>

#include "cli/ExitCode.h"
#include "commands/CommandOutcome.h"

namespace velmora::cli {

// How a command ends when it cannot give its result: the exit status and a one-line message
// for standard error (empty where the result itself says it, as a --json result does).
struct CommandFailure {
    ExitCode code;
    std::string message;
};

inline CommandFailure UsageFailure(std::string why) { return {ExitCode::Usage, std::move(why)}; }

// The exit status of the calculator's own outcome.
constexpr ExitCode ExitCodeOf(CommandOutcome outcome) {
    switch (outcome) {
    case CommandOutcome::Ok:
        return ExitCode::Ok;
    case CommandOutcome::Warning:
        return ExitCode::Warning;
    case CommandOutcome::Fault:
        break;
    }
    return ExitCode::Fault;
}

}  // namespace velmora::cli
