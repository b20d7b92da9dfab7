#include "cli/CalculatorCommands.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "cli/BatchRequest.h"
#include "cli/CliRequest.h"
#include "cli/JsonResult.h"
#include "cli/Options.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

constexpr std::string_view DesignSynopsis =
    "  velmora-cli design [--lpf|--hpf] [--fo T] [--q T] [--h T] [--zref T] [--er T] [--ec T] [--json] [--crlf]\n";
constexpr std::string_view TransferSynopsis =
    "  velmora-cli tf     [--lpf|--hpf] [--r1 T] [--r2 T] [--r3 T] [--c1 T] [--c2 T] [--c3 T] [--json] [--crlf]\n";
constexpr std::string_view BatchSynopsis = "  velmora-cli batch  < requests.jsonl > results.jsonl\n";

constexpr std::string_view WindowRun =
    "\n"
    "A fresh calculator window: the form is chosen, the texts T are typed into their fields\n"
    "(engineering notation such as 4.7k, 10n, 4k7), and the button is pressed. Fields not given\n"
    "keep their initial texts: fo 1k, q 1.0, h 1.0, zref 10K, er 24, ec 6; the parts are empty.\n";

constexpr std::string_view DesignHelp =
    "design: 定数計算, the standard-value parts for fo, Q and H from the reference impedance\n"
    "zref and the E-series er (resistors) and ec (capacitors), and the fo, Q and H they achieve.\n"
    "Prints the design report; --crlf keeps its CR LF line ends, --json writes one object with\n"
    "every field, the values and the report. A warning (exit 2) or an arithmetic fault (exit 3)\n"
    "is printed as the window shows it.\n";

constexpr std::string_view TransferHelp =
    "tf: 伝達関数, fo, Q and H of the parts typed (low-pass: r1 r2 r3 c1 c2; high-pass: c1 c2\n"
    "c3 r1 r2). Output, warnings and faults as for design.\n";

constexpr std::string_view BatchHelp =
    "\n"
    "batch: one JSON request per line on standard input, {\"command\": \"design\"|\"tf\", \"form\":\n"
    "\"LPF\"|\"HPF\" (default \"LPF\"), and field keys (fo, q, h, zref, er, ec, r1 ... c3) with\n"
    "string values}, one JSON result per line on standard output, as design --json writes it. A\n"
    "line that is not a valid request (not JSON, a NUL byte in it, nested deeper than 64 levels,\n"
    "longer than 1 MiB) gets {\"outcome\":\"error\",\"message\":...} and the batch goes on. Exit 0\n"
    "once every line is answered; 74 when reading or writing fails.\n";

// The options of design and tf: the flags, then the command's six fields.
constexpr auto WithFields(std::array<std::string_view, 6> fields) {
    return std::array<OptionSpec, 10>{{{"lpf", OptionKind::Flag},
                                       {"hpf", OptionKind::Flag},
                                       {"json", OptionKind::Flag},
                                       {"crlf", OptionKind::Flag},
                                       {fields[0], OptionKind::Value},
                                       {fields[1], OptionKind::Value},
                                       {fields[2], OptionKind::Value},
                                       {fields[3], OptionKind::Value},
                                       {fields[4], OptionKind::Value},
                                       {fields[5], OptionKind::Value}}};
}
constexpr auto DesignOptions = WithFields({"fo", "q", "h", "zref", "er", "ec"});
constexpr auto TransferOptions =
    WithFields({PartKey(Part::R1), PartKey(Part::R2), PartKey(Part::R3), PartKey(Part::C1), PartKey(Part::C2),
                PartKey(Part::C3)});

std::string WithLineEnds(std::u16string_view report, bool crlf) {
    std::string text = ToUtf8(report);
    if (!crlf) std::erase(text, '\r');
    return text;
}

// The request's result as a script reads it: the JSON object, or the report; a warning or
// fault as the window words it.
CommandResult RunInWindow(CliCommand command, const Options& options) {
    CliRequest request{command, options.Form(), {}};
    for (const Options::Given& given : options.InOrder()) {
        if (!given.flag) request.typed.emplace_back(*FieldForKey(given.name), FromUtf8(given.value));
    }
    const CliResult result = RunRequest(request);
    CommandResult out;
    if (result.outcome != CommandOutcome::Ok) out.failure = CommandFailure{ExitCodeOf(result.outcome), {}};
    if (options.Flag("json")) {
        AppendJsonResult(out.out, request, result);
        out.out.push_back('\n');
    } else if (result.outcome == CommandOutcome::Ok) {
        out.out = WithLineEnds(result.report, options.Flag("crlf"));
    } else {
        out.failure->message = ToUtf8(result.message);
    }
    return out;
}

CommandResult RunDesign(const Options& options, const Streams&) { return RunInWindow(CliCommand::Design, options); }
CommandResult RunTransfer(const Options& options, const Streams&) { return RunInWindow(CliCommand::Transfer, options); }

CommandResult RunBatchLines(const Options&, const Streams& streams) {
    const BatchEnd end = RunBatch(streams.in, streams.out);
    switch (end.failure) {
    case BatchEnd::Failure::None:
        return {};
    case BatchEnd::Failure::Read:
        return {{}, CommandFailure{ExitCode::Io, std::string("cannot read standard input: ") + std::strerror(end.error != 0 ? end.error : EIO)}};
    case BatchEnd::Failure::Write:
        break;
    }
    return {{}, CommandFailure{ExitCode::Io, std::string("cannot write standard output: ") + std::strerror(end.error != 0 ? end.error : EIO)}};
}

}  // namespace

const Command& DesignCommand() {
    static const std::string text = std::string(WindowRun) + "\n" + std::string(DesignHelp);
    static const Command command{"design", "standard-value parts for fo, Q and H, as the window's 定数計算",
                                 DesignSynopsis, text, UsageGroup::Calculator, FailureVoice::Calculator,
                                 DesignOptions, {}, nullptr, RunDesign};
    return command;
}

const Command& TransferCommand() {
    static const std::string text = std::string(WindowRun) + "\n" + std::string(TransferHelp);
    static const Command command{"tf", "fo, Q and H of a set of parts, as the window's 伝達関数", TransferSynopsis, text,
                                 UsageGroup::Calculator, FailureVoice::Calculator, TransferOptions, {}, nullptr,
                                 RunTransfer};
    return command;
}

const Command& BatchCommand() {
    static const Command command{"batch", "design and tf requests as JSON lines, one result line each",
                                 BatchSynopsis, BatchHelp, UsageGroup::Calculator, FailureVoice::Program,
                                 {}, "batch reads its requests from standard input", nullptr, RunBatchLines};
    return command;
}

}  // namespace velmora::cli
