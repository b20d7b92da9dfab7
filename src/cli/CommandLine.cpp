#include "cli/CommandLine.h"

#include <algorithm>
#include <array>

#include "notation/Utf16.h"

namespace velmora::cli {

const char* const UsageText =
    "Usage:\n"
    "  velmora-cli design [--lpf|--hpf] [--fo T] [--q T] [--h T] [--zref T] [--er T] [--ec T] [--json] [--crlf]\n"
    "  velmora-cli tf     [--lpf|--hpf] [--r1 T] [--r2 T] [--r3 T] [--c1 T] [--c2 T] [--c3 T] [--json] [--crlf]\n"
    "  velmora-cli batch  < requests.jsonl > results.jsonl\n"
    "  velmora-cli --help | --version\n";

const char* const HelpText =
    "\n"
    "Each run is a fresh calculator window: the form is chosen, the texts T are typed into\n"
    "their fields (engineering notation such as 4.7k, 10n, 4k7), and the button is pressed.\n"
    "Initial texts: fo 1k, q 1.0, h 1.0, zref 10K, er 24, ec 6; the parts are empty.\n"
    "Exit status: 0 results, 2 warning, 3 arithmetic fault, 64 usage error.\n"
    "--json writes one JSON object per run; batch reads one JSON request per line.\n";

namespace {

constexpr std::array<std::string_view, 6> DesignKeys = {"fo", "q", "h", "zref", "er", "ec"};
constexpr std::array<std::string_view, 6> TransferKeys = {"r1", "r2", "r3", "c1", "c2", "c3"};

bool Contains(const std::array<std::string_view, 6>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

Invocation ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError{"no command given"};
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") return args.size() == 1 ? Invocation(ShowHelp{}) : UsageError{"--help takes nothing more"};
    if (first == "--version") return args.size() == 1 ? Invocation(ShowVersion{}) : UsageError{"--version takes nothing more"};
    if (first == "batch") return args.size() == 1 ? Invocation(RunBatchMode{}) : UsageError{"batch reads its requests from standard input"};

    if (IsAnalysisCommand(first)) {
        auto analysis = ParseAnalysisCommandLine(args);
        if (auto* why = std::get_if<std::string>(&analysis)) return UsageError{std::move(*why), AnalysisUsage()};
        return RunAnalysisMode{std::get<AnalysisOptions>(std::move(analysis))};
    }

    RunSingle run;
    if (first == "design") {
        run.request.command = CliCommand::Design;
    } else if (first == "tf") {
        run.request.command = CliCommand::Transfer;
    } else {
        return UsageError{"unknown command: " + first};
    }
    const auto& allowed = run.request.command == CliCommand::Design ? DesignKeys : TransferKeys;

    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--lpf" || arg == "--hpf") {
            run.request.lpf = arg == "--lpf";
        } else if (arg == "--json") {
            run.json = true;
        } else if (arg == "--crlf") {
            run.crlf = true;
        } else if (arg.rfind("--", 0) == 0) {
            const std::size_t equals = arg.find('=');
            const std::string key = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (!Contains(allowed, key)) return UsageError{"unknown option for " + first + ": --" + key};
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return UsageError{"--" + key + " needs a value"};
            }
            run.request.typed.emplace_back(*FieldForKey(key), FromUtf8(value));
        } else {
            return UsageError{"unexpected argument: " + arg};
        }
    }
    return run;
}

}  // namespace velmora::cli
