/*
 * Dispatches a command line: the first argument picks the command, help or version, after every
 * argument has passed the UTF-8 check. Run gives --help priority, reads the options, runs the
 * command, and writes its output before any failure message. Usage errors go to standard error,
 * followed by the usage block of the command's group. Each path returns the ExitCode it ended
 * with.
 */
#include "cli/RunCommandLine.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "Version.h"
#include "cli/CommandTable.h"
#include "cli/Help.h"
#include "cli/Options.h"
#include "cli/WriteAll.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

constexpr std::string_view Program = "velmora-cli: ";

ExitCode Write(const Streams& streams, std::string_view text) {
    if (WriteAll(streams.out, text)) return ExitCode::Ok;
    // WriteAll may leave errno at 0; in that case EIO is the cause reported.
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(streams.err, "velmora-cli: cannot write standard output: %s\n", std::strerror(error));
    return ExitCode::Io;
}

ExitCode Usage(const Streams& streams, const std::string& why, UsageGroup group = UsageGroup::Calculator) {
    const std::string text = std::string(Program) + why + "\n" + UsageBlock(group);
    std::fwrite(text.data(), 1, text.size(), streams.err);
    return ExitCode::Usage;
}

ExitCode Fail(const Streams& streams, const Command& command, const CommandFailure& failure) {
    if (failure.code == ExitCode::Usage) return Usage(streams, failure.message, command.group);
    if (!failure.message.empty()) {
        // The program prefix goes on I/O failures and on commands whose voice is Program; messages
        // in the calculator voice print bare, and an empty message prints nothing.
        const bool named = failure.code == ExitCode::Io || command.voice == FailureVoice::Program;
        const std::string text = (named ? std::string(Program) : std::string()) + failure.message + "\n";
        std::fwrite(text.data(), 1, text.size(), streams.err);
    }
    return failure.code;
}

// The first argument that is not valid UTF-8, counted from 1 after the program's name.
std::optional<std::size_t> NotUtf8(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!IsValidUtf8(args[i])) return i + 1;
    }
    return std::nullopt;
}

std::string Unknown(std::string_view name) {
    std::string why = "unknown command: " + std::string(name);
    if (const Command* nearest = NearestCommand(name)) why += " (did you mean " + std::string(nearest->name) + "?)";
    return why;
}

ExitCode Help(const Streams& streams, std::span<const std::string> args) {
    if (args.empty()) return Write(streams, ProgramHelp());
    // "help" alone gives the program help, and "help NAME" gives that command's help; more names
    // are a usage error.
    if (args.size() > 1) return Usage(streams, "help takes one command");
    if (const Command* command = FindCommand(args[0])) return Write(streams, CommandHelp(*command));
    return Usage(streams, Unknown(args[0]));
}

ExitCode Run(const Command& command, std::span<const std::string> args, const Streams& streams) {
    // --help anywhere among the arguments wins, even after an unknown option or when it stands as
    // an option's value.
    for (const std::string& arg : args) {
        if (arg == "--help") return Write(streams, CommandHelp(command));
    }
    // A command with no options refuses any argument, using its own noArguments text.
    if (command.options.empty() && !args.empty()) return Usage(streams, std::string(command.noArguments), command.group);
    auto read = ReadOptions(command, args);
    if (const auto* failure = std::get_if<CommandFailure>(&read)) return Fail(streams, command, *failure);
    const CommandResult result = command.run(std::get<Options>(read), streams);
    // Output is written even when the result also carries a failure; a write error returns Io, and
    // that failure is then dropped.
    if (const ExitCode written = Write(streams, result.out); written != ExitCode::Ok) return written;
    return result.failure ? Fail(streams, command, *result.failure) : ExitCode::Ok;
}

}  // namespace

ExitCode RunCommandLine(const std::vector<std::string>& args, const Streams& streams) {
    if (args.empty()) return Usage(streams, "no command given");
    // The command is found before the UTF-8 check, so the usage block shown fits the command's
    // group.
    const Command* command = FindCommand(args[0]);
    if (const auto bad = NotUtf8(args)) {
        return Usage(streams, "argument " + std::to_string(*bad) + " is not valid UTF-8",
                     command ? command->group : UsageGroup::Calculator);
    }
    const std::span<const std::string> rest = std::span(args).subspan(1);
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") return rest.empty() ? Write(streams, ProgramHelp()) : Usage(streams, "--help takes nothing more");
    if (first == "--version") {
        if (!rest.empty()) return Usage(streams, "--version takes nothing more");
        return Write(streams, std::string("velmora-cli ") + version::Text + "\n");
    }
    if (first == "help") return Help(streams, rest);
    if (!command) return Usage(streams, Unknown(first));
    return Run(*command, rest, streams);
}

}  // namespace velmora::cli
