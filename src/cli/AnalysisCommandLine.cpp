/*
 * Splits the arguments of the response and spice commands into an AnalysisOptions record of raw
 * texts, or returns the first usage error as a message; no number is read here. Each argument is a
 * form flag, --design, an output format flag, or a --key with its value given as --key=value or as
 * the next argument. Part keys count only before --design and design keys only after it, where
 * their texts are appended to the design request in the order typed.
 */
#include "cli/AnalysisCommandLine.h"

#include <string_view>

#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

// Also the body of AnalysisUsage; AnalysisHelp adds Help after it.
constexpr std::string_view Synopsis =
    "  velmora-cli response [--lpf|--hpf] PARTS [--gbw T] [--a0 T] [--from T] [--to T] [--points N] [--csv|--json]\n"
    "  velmora-cli spice    [--lpf|--hpf] PARTS [--gbw T] [--a0 T] [--from T] [--to T] [--per-decade N]\n"
    "  PARTS: --r1 T --r2 T --r3 T --c1 T --c2 T (low-pass) or --c1 T --c2 T --c3 T --r1 T --r2 T\n"
    "         (high-pass), or --design followed by design options (--fo T --q T --h T --zref T --er T --ec T)\n";

constexpr std::string_view Help =
    "\n"
    "response: the frequency response of the parts with an ideal op-amp, or with --gbw (Hz) a\n"
    "single-pole one of DC gain --a0 (default 100000). Without --csv or --json a summary: the\n"
    "ideal fo, Q, H, the dominant poles, the -3 dB frequency, the peak and the GBW required:\n"
    "every GBW from it up keeps fo and Q within 1 % with that A0 (none when A0 alone does not;\n"
    "a0_limit in the JSON: the relative errors of fo and Q with A0 alone, at infinite GBW).\n"
    "--csv: f_hz,gain_db,phase_deg,group_delay_s per point; --json: one object with the\n"
    "characteristics and the sweep. The sweep: --points (default 401, 2 to 100000) log-spaced\n"
    "from --from to --to (default fo/100 to 100*fo).\n"
    "spice: a SPICE netlist of the circuit (run it with: ngspice -b filter.cir), swept with\n"
    "--per-decade points per decade (default 100, 1 to 10000).\n"
    "--design runs the design command on its options and analyses its rounded parts; its\n"
    "warnings and faults end the run as design's do.\n";

// A key's position in this table is its index in AnalysisOptions::parts.
constexpr std::array<std::string_view, 6> PartKeys = {"r1", "r2", "r3", "c1", "c2", "c3"};
constexpr std::array<std::string_view, 6> DesignKeys = {"fo", "q", "h", "zref", "er", "ec"};

// "--points" after "--gbw" is a forgotten value, not the text "--points".
bool IsOption(std::string_view arg) { return arg.rfind("--", 0) == 0; }

// The position of key in keys, or nullopt; both tables hold six keys.
std::optional<std::size_t> IndexOf(const std::array<std::string_view, 6>& keys, std::string_view key) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return i;
    }
    return std::nullopt;
}

}  // namespace

std::string AnalysisUsage() { return "Usage:\n" + std::string(Synopsis); }

std::string AnalysisHelp() { return "\nAnalysis of a set of parts:\n" + std::string(Synopsis) + std::string(Help); }

bool IsAnalysisCommand(const std::string& command) { return command == "response" || command == "spice"; }

std::variant<AnalysisOptions, std::string> ParseAnalysisCommandLine(const std::vector<std::string>& args) {
    AnalysisOptions options;
    // args.at(0) throws std::out_of_range on an empty list; any command other than spice is
    // treated as response.
    options.command = args.at(0) == "spice" ? AnalysisCommand::Spice : AnalysisCommand::Response;
    const bool response = options.command == AnalysisCommand::Response;
    const std::string& command = args[0];
    bool anyPart = false;

    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--lpf" || arg == "--hpf") {
            options.lpf = arg == "--lpf";
            continue;
        }
        if (arg == "--design") {
            if (options.design) return "--design is given twice";
            options.design = CliRequest{};
            continue;
        }
        // Only response takes a format, so for spice --csv falls through to the unknown-option
        // error. Repeating the same format is accepted; mixing the two is not.
        if (response && (arg == "--csv" || arg == "--json")) {
            const ResponseFormat format = arg == "--csv" ? ResponseFormat::Csv : ResponseFormat::Json;
            if (options.format != ResponseFormat::Summary && options.format != format) {
                return std::string("--csv and --json exclude each other");
            }
            options.format = format;
            continue;
        }
        if (!IsOption(arg)) return "unexpected argument: " + arg;

        const std::size_t equals = arg.find('=');
        // The key is the text between the leading -- and any '=': "--r1=10k" gives key "r1" and
        // value "10k", and "--gbw" gives "gbw".
        const std::string key = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        std::optional<std::string>* slot = nullptr;
        std::optional<Field> designField;
        // Design keys are recognised only once --design has been seen; before it they reach the
        // unknown-option error. Part keys are the reverse: accepted before --design, and refused
        // by the branch below after it.
        if (options.design && IndexOf(DesignKeys, key)) {
            designField = FieldForKey(key);
        } else if (const auto part = IndexOf(PartKeys, key); part && !options.design) {
            slot = &options.parts[*part];
            anyPart = true;
        } else if (key == "gbw") {
            slot = &options.gbw;
        } else if (key == "a0") {
            slot = &options.a0;
        } else if (key == "from") {
            slot = &options.from;
        } else if (key == "to") {
            slot = &options.to;
        } else if (response && key == "points") {
            slot = &options.points;
        } else if (!response && key == "per-decade") {
            slot = &options.perDecade;
        } else if (IndexOf(PartKeys, key) && options.design) {
            return "--" + key + " cannot follow --design: the design gives the parts";
        } else {
            return "unknown option for " + command + ": --" + key;
        }

        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !IsOption(args[i + 1])) {
            // The next argument is taken as the value unless it begins with --, so a negative
            // number written with a single dash is still a value.
            value = args[++i];
        } else {
            return "--" + key + " needs a value";
        }
        if (designField) {
            options.design->typed.emplace_back(*designField, FromUtf8(value));
        } else {
            *slot = std::move(value);
        }
    }
    // Parts typed before --design pass the loop, so that conflict is caught here, after every
    // argument is read.
    if (options.design && anyPart) return std::string("--design and part options exclude each other");
    if (options.design) options.design->lpf = options.lpf;
    return options;
}

}  // namespace velmora::cli
