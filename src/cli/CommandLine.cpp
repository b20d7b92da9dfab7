/*
 * Turns the arguments after the program name into one Invocation: help, version, batch, an
 * analysis command handed to its own parser, a single design or tf run, or a usage error. Every
 * argument is checked for UTF-8 before any of them is read, so no later branch sees invalid text.
 * For design and tf, the form and output flags may come anywhere and may repeat, with the last
 * form winning. Each value option is looked up in that command's key list and appended to the
 * typed list in the order given.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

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
    "Numbers are read and written with the decimal point \".\" whatever the locale, so that a\n"
    "script or a batch file means the same on every machine (a \",\" is ignored: 4,7k is 47k).\n"
    "--json writes one JSON object per run; batch reads one JSON request per line (at most\n"
    "1 MiB each) and writes one JSON result per line; a line that is not a valid request gets\n"
    "{\"outcome\":\"error\",\"message\":...} and the batch goes on.\n"
    "Exit status: 0 results (batch: every line answered), 2 warning (text on stderr),\n"
    "3 arithmetic fault, 64 usage error, 74 reading or writing failed (message on stderr).\n";

namespace {

// The keys each command accepts after "--". Every one must be a key FieldForKey knows, because
// ParseCommandLine dereferences its result without a check.
constexpr std::array<std::string_view, 6> DesignKeys = {"fo", "q", "h", "zref", "er", "ec"};
constexpr std::array<std::string_view, 6> TransferKeys = {"r1", "r2", "r3", "c1", "c2", "c3"};

// A linear search; each list has six entries.
bool Contains(const std::array<std::string_view, 6>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// "--json" after "--fo" is a forgotten value, not the text "--json"; "-2" is a value.
bool IsOption(std::string_view arg) { return arg.rfind("--", 0) == 0; }

}  // namespace

Invocation ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return UsageError{"no command given"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Arguments are counted from 1, so the first bad one in "design --fo X" is reported as
        // argument 2 or 3.
        if (!IsValidUtf8(args[i])) return UsageError{"argument " + std::to_string(i + 1) + " is not valid UTF-8"};
    }
    const std::string& first = args[0];
    // --help and -h are only accepted alone, so "--help design" is a usage error here.
    if (first == "--help" || first == "-h") return args.size() == 1 ? Invocation(ShowHelp{}) : UsageError{"--help takes nothing more"};
    if (first == "--version") return args.size() == 1 ? Invocation(ShowVersion{}) : UsageError{"--version takes nothing more"};
    if (first == "batch") return args.size() == 1 ? Invocation(RunBatchMode{}) : UsageError{"batch reads its requests from standard input"};

    // The analysis parser reports failure as a string, and that becomes a UsageError that carries
    // the analysis synopsis in place of UsageText.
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
    // The key list is chosen once, so a design option given to tf (say --fo) is reported as
    // unknown for tf.
    const auto& allowed = run.request.command == CliCommand::Design ? DesignKeys : TransferKeys;

    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--lpf" || arg == "--hpf") {
            run.request.form = arg == "--lpf" ? FilterForm::LowPass : FilterForm::HighPass;
        } else if (arg == "--json") {
            run.json = true;
        } else if (arg == "--crlf") {
            run.crlf = true;
        } else if (IsOption(arg)) {
            // For "--fo=1k", equals is 4 and the key is substr(2, 2) = "fo". Without '=', the key
            // runs to the end of the argument. "--" or "--=x" gives an empty key, which fails
            // Contains as unknown.
            const std::size_t equals = arg.find('=');
            const std::string key = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (!Contains(allowed, key)) return UsageError{"unknown option for " + first + ": --" + key};
            std::string value;
            // A value after '=' may be empty ("--fo=") or may start with "--". Only a separate
            // value is refused when it looks like an option.
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size() && !IsOption(args[i + 1])) {
                // Consumes the next argument, so the loop does not read it again as an option.
                value = args[++i];
            } else {
                return UsageError{"--" + key + " needs a value"};
            }
            // Repeating a key appends a second entry rather than replacing the first, so its texts
            // are typed in the order given.
            run.request.typed.emplace_back(*FieldForKey(key), FromUtf8(value));
        } else {
            return UsageError{"unexpected argument: " + arg};
        }
    }
    return run;
}

}  // namespace velmora::cli
