/*
 * Defines the response and spice commands. They share option reading and one Run path, and differ
 * in the options they take and in what they produce. Each accessor builds its Command once, in
 * function statics. Run checks the op-amp, the sweep count and the bounds before reading the
 * parts, then writes either a SPICE netlist or the response as CSV, JSON or a summary. A BadOption
 * becomes a usage failure, and an ArithmeticFault becomes a fault with no output.
 */
#include "cli/ResponseCommands.h"

#include <cmath>
#include <vector>

#include "analysis/SpiceNetlist.h"
#include "analysis/SweepCsv.h"
#include "cli/AnalysisOptions.h"
#include "cli/AnalysisOutput.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

using analysis::OpAmp;

constexpr std::string_view ResponseSynopsis =
    "  velmora-cli response [--lpf|--hpf] PARTS [--gbw T] [--a0 T] [--from T] [--to T] [--points N] [--csv|--json]\n";
constexpr std::string_view SpiceSynopsis =
    "  velmora-cli spice    [--lpf|--hpf] PARTS [--gbw T] [--a0 T] [--from T] [--to T] [--per-decade N]\n";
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
// Both commands take the parts analysis options; spice adds --per-decade, and response adds
// --points and the two output flags.
std::vector<OptionSpec> OptionsOf(bool spice) {
    std::vector<OptionSpec> options = PartsAnalysisOptions();
    if (spice) {
        options.push_back({"per-decade", OptionKind::Value});
    } else {
        options.push_back({"points", OptionKind::Value});
        options.push_back({"csv", OptionKind::Flag});
        options.push_back({"json", OptionKind::Flag});
    }
    return options;
}

// A fault result: empty output, the fault's text, and the Fault exit code.
CommandResult Fault(const ArithmeticFault& fault) { return {{}, CommandFailure{ExitCode::Fault, fault.what()}}; }

// Reads every option before the design runs, so a usage error always wins; then the
// response or the netlist. Nothing non-finite is ever written: a computation that leaves
// the double range ends as a fault.
CommandResult Run(const Options& options, bool spice) {
    const FilterForm form = options.Form();
    try {
        RefuseDesignWithParts(options);
        const OpAmp opamp = ReadOpAmp(options);
        // Per-decade defaults to 100 within 1 to 10000; points defaults to 401 within 2 to 100000.
        const int count = spice ? WholeNumberOption(options, "per-decade", 100, 1, 10000)
                                : WholeNumberOption(options, "points", 401, 2, 100000);
        const SweepBounds bounds = ReadSweepBounds(options);

        // A failure in reading the parts is returned as it is, with no output.
        const auto read = ReadAnalysedParts(options, form);
        if (const auto* failure = std::get_if<CommandFailure>(&read)) return {{}, *failure};
        const FilterParts& parts = std::get<FilterParts>(read);
        // The sweep range is resolved from the bounds and from the ideal fo of the parts just
        // read.
        const auto [f1, f2] = SweepRangeFor(bounds, AnalyseParts(form, parts).fo);

        if (spice) {
            // ngspice never ends a sweep with less than one point in it.
            if (count * std::log10(f2 / f1) < 1) {
                throw BadOption{"--per-decade times the decades from --from to --to must be at least 1"};
            }
            return {analysis::SpiceNetlist(form, parts, opamp, {f1, f2, count}), {}};
        }

        ResponseReport report{form, parts, opamp, analysis::Characterise(form, parts, opamp),
                              analysis::Sweep(form, parts, opamp, f1, f2, count)};
        // Any non-finite characteristic or sweep value ends the run as an overflow fault before
        // anything is formatted.
        if (!IsFinite(report)) return Fault(ArithmeticFault(FaultKind::Overflow));
        // --csv is checked first, so when both --csv and --json are given, the CSV is written.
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

// The help is the parts synopsis, a blank line, the command's own text, then the design note and
// the values note.
std::string HelpOf(std::string_view own) {
    return std::string(PartsSynopsis) + "\n" + std::string(own) + std::string(DesignNote) + ValuesNote();
}

}  // namespace

const Command& ResponseCommand() {
    // The help text and the options are built once, on the first call, before the command that is
    // given them.
    static const std::string help = HelpOf(ResponseHelp);
    static const std::vector<OptionSpec> options = OptionsOf(false);
    static const Command command{"response", "frequency response and characteristics with an ideal or a real op-amp",
                                 ResponseSynopsis, help, UsageGroup::Analysis, FailureVoice::Calculator,
                                 options, {}, CheckPartsAnalysisOrder, RunResponse};
    return command;
}

const Command& SpiceCommand() {
    static const std::string help = HelpOf(SpiceHelp);
    static const std::vector<OptionSpec> options = OptionsOf(true);
    static const Command command{"spice", "a SPICE netlist of the circuit, for ngspice", SpiceSynopsis, help,
                                 UsageGroup::Analysis, FailureVoice::Calculator, options, {}, CheckPartsAnalysisOrder, RunSpice};
    return command;
}

}  // namespace velmora::cli
