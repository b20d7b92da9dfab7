#include "cli/ResponseCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "analysis/SpiceNetlist.h"
#include "analysis/SweepCsv.h"
#include "cli/AnalysisOptions.h"
#include "cli/AnalysisOutput.h"
#include "cli/CliRequest.h"
#include "cli/Options.h"
#include "commands/DesignReading.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

using analysis::OpAmp;

constexpr std::string_view ResponseSynopsis =
    "  velmora-cli response [--lpf|--hpf] PARTS [--gbw T] [--a0 T] [--from T] [--to T] [--points N] [--csv|--json]\n";
constexpr std::string_view SpiceSynopsis =
    "  velmora-cli spice    [--lpf|--hpf] PARTS [--gbw T] [--a0 T] [--from T] [--to T] [--per-decade N]\n";
constexpr std::string_view PartsSynopsis =
    "  PARTS: --r1 T --r2 T --r3 T --c1 T --c2 T (low-pass) or --c1 T --c2 T --c3 T --r1 T --r2 T\n"
    "         (high-pass), or --design followed by design options (--fo T --q T --h T --zref T --er T --ec T)\n";

constexpr std::string_view ResponseHelp =
    "response: the frequency response of the parts with an ideal op-amp, or with --gbw (Hz) a\n"
    "single-pole one of DC gain --a0 (default 100000). Without --csv or --json a summary: the\n"
    "ideal fo, Q, H, the dominant poles, the -3 dB frequency, the peak and the GBW required:\n"
    "every GBW from it up keeps fo and Q within 1 % with that A0 (none when A0 alone does not;\n"
    "a0_limit in the JSON: the relative errors of fo and Q with A0 alone, at infinite GBW).\n"
    "--csv: f_hz,gain_db,phase_deg,group_delay_s per point; --json: one object with the\n"
    "characteristics and the sweep. The sweep: --points (default 401, 2 to 100000) log-spaced\n"
    "from --from to --to (default fo/100 to 100*fo).\n";
constexpr std::string_view SpiceHelp =
    "spice: a SPICE netlist of the circuit (run it with: ngspice -b filter.cir), swept with\n"
    "--per-decade points per decade (default 100, 1 to 10000) from --from to --to (default\n"
    "fo/100 to 100*fo); --gbw and --a0 as for response.\n";
constexpr std::string_view DesignNote =
    "--design runs the design command on its options and analyses its rounded parts; its\n"
    "warnings and faults end the run as design's do.\n";

constexpr std::array<std::string_view, 6> DesignKeys = {"fo", "q", "h", "zref", "er", "ec"};

// The options of both commands: the form, --design, the parts or the design's texts, the
// op-amp, the sweep, and the command's own count and output flags.
std::vector<OptionSpec> OptionsOf(bool spice) {
    std::vector<OptionSpec> options;
    for (const std::string_view flag : {"lpf", "hpf", "design"}) options.push_back({flag, OptionKind::Flag});
    for (const Part part : AllParts) options.push_back({PartKey(part), OptionKind::Value});
    for (const std::string_view key : DesignKeys) options.push_back({key, OptionKind::Value});
    for (const std::string_view key : {"gbw", "a0", "from", "to"}) options.push_back({key, OptionKind::Value});
    if (spice) {
        options.push_back({"per-decade", OptionKind::Value});
    } else {
        options.push_back({"points", OptionKind::Value});
        options.push_back({"csv", OptionKind::Flag});
        options.push_back({"json", OptionKind::Flag});
    }
    return options;
}

bool IsDesignKey(std::string_view key) { return std::find(DesignKeys.begin(), DesignKeys.end(), key) != DesignKeys.end(); }
bool IsPartKey(std::string_view key) {
    return std::any_of(AllParts.begin(), AllParts.end(), [&](Part p) { return PartKey(p) == key; });
}

// The design's texts follow --design, the parts come without it; --design once; --csv or
// --json, not both.
std::optional<CommandFailure> CheckNext(const Options& before, const OptionSpec& next) {
    const bool design = before.Flag("design");
    if (next.name == "design" && design) return UsageFailure("--design is given twice");
    if ((next.name == "csv" && before.Flag("json")) || (next.name == "json" && before.Flag("csv"))) {
        return UsageFailure("--csv and --json exclude each other");
    }
    if (IsDesignKey(next.name) && !design) {
        return UsageFailure("unknown option for " + std::string(before.Of().name) + ": --" + std::string(next.name));
    }
    if (IsPartKey(next.name) && design) {
        return UsageFailure("--" + std::string(next.name) + " cannot follow --design: the design gives the parts");
    }
    return std::nullopt;
}

FilterParts TypedParts(const Options& options, FilterForm form) {
    FilterParts parts;
    for (const Part part : AllParts) {
        if (!Uses(form, part)) {
            if (options.Has(PartKey(part))) {
                throw BadOption{"--" + std::string(PartKey(part)) + " is not part of the " + std::string(FormWords(form)) +
                                " form"};
            }
            continue;
        }
        ValueOf(parts, part) = PositiveOption(options, PartKey(part), ParseEng);
    }
    return parts;
}

CommandResult Fault(const ArithmeticFault& fault) { return {{}, CommandFailure{ExitCode::Fault, fault.what()}}; }

// Reads every option before the design runs, so a usage error always wins; then the
// response or the netlist. Nothing non-finite is ever written: a computation that leaves
// the double range ends as a fault.
CommandResult Run(const Options& options, bool spice) {
    const FilterForm form = options.Form();
    try {
        const bool design = options.Flag("design");
        if (design && std::any_of(AllParts.begin(), AllParts.end(), [&](Part p) { return options.Has(PartKey(p)); })) {
            throw BadOption{"--design and part options exclude each other"};
        }
        const OpAmp opamp = ReadOpAmp(options, ParseEng);
        const int count = spice ? WholeNumberOption(options, "per-decade", 100, 1, 10000)
                                : WholeNumberOption(options, "points", 401, 2, 100000);
        const std::optional<double> from = OptionalPositive(options, "from", ParseEng);
        const std::optional<double> to = OptionalPositive(options, "to", ParseEng);
        if (from && to && !(*from < *to)) throw BadOption{"--from must be below --to"};

        FilterParts parts;
        if (design) {
            DesignTexts texts;
            for (const Options::Given& given : options.InOrder()) {
                if (!given.flag && IsDesignKey(given.name)) *texts.Text(*FieldForKey(given.name)) = FromUtf8(given.value);
            }
            const auto designed = DesignFromTexts(form, texts);
            if (const auto* refusal = std::get_if<DesignRefusal>(&designed)) {
                return {{}, CommandFailure{ExitCodeOf(refusal->outcome), ToUtf8(refusal->message)}};
            }
            parts = std::get<DesignedParts>(designed).parts;
        } else {
            parts = TypedParts(options, form);
        }

        // The default sweep is two decades either side of the ideal fo.
        const SecondOrder ideal = AnalyseParts(form, parts);
        const double f1 = from.value_or(ideal.fo / 100);
        const double f2 = to.value_or(ideal.fo * 100);
        if (!(f1 < f2)) {
            throw BadOption{from ? "--from must be below --to (default 100*fo)" : "--to must be above --from (default fo/100)"};
        }
        if (!std::isfinite(f2) || !(f1 > 0)) return Fault(ArithmeticFault(FaultKind::Overflow));

        if (spice) {
            // ngspice never ends a sweep with less than one point in it.
            if (count * std::log10(f2 / f1) < 1) {
                throw BadOption{"--per-decade times the decades from --from to --to must be at least 1"};
            }
            return {analysis::SpiceNetlist(form, parts, opamp, {f1, f2, count}), {}};
        }

        ResponseReport report{form, parts, opamp, analysis::Characterise(form, parts, opamp),
                              analysis::Sweep(form, parts, opamp, f1, f2, count)};
        if (!IsFinite(report)) return Fault(ArithmeticFault(FaultKind::Overflow));
        if (options.Flag("csv")) return {analysis::SweepCsv(report.sweep), {}};
        if (options.Flag("json")) return {FormatJson(report), {}};
        return {FormatSummary(report), {}};
    } catch (const BadOption& bad) {
        return {{}, UsageFailure(bad.why)};
    } catch (const ArithmeticFault& fault) {
        return Fault(fault);
    }
}

CommandResult RunResponse(const Options& options, const Streams&) { return Run(options, false); }
CommandResult RunSpice(const Options& options, const Streams&) { return Run(options, true); }

std::string HelpOf(std::string_view own) {
    return std::string(PartsSynopsis) + "\n" + std::string(own) + std::string(DesignNote);
}

}  // namespace

const Command& ResponseCommand() {
    static const std::string help = HelpOf(ResponseHelp);
    static const std::vector<OptionSpec> options = OptionsOf(false);
    static const Command command{"response", "frequency response and characteristics with an ideal or a real op-amp",
                                 ResponseSynopsis, help, UsageGroup::Analysis, FailureVoice::Calculator,
                                 options, {}, CheckNext, RunResponse};
    return command;
}

const Command& SpiceCommand() {
    static const std::string help = HelpOf(SpiceHelp);
    static const std::vector<OptionSpec> options = OptionsOf(true);
    static const Command command{"spice", "a SPICE netlist of the circuit, for ngspice", SpiceSynopsis, help,
                                 UsageGroup::Analysis, FailureVoice::Calculator, options, {}, CheckNext, RunSpice};
    return command;
}

}  // namespace velmora::cli
