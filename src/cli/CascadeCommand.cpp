#include "cli/CascadeCommand.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "analysis/cascade/ChainAnalysis.h"
#include "analysis/cascade/ChainNetlist.h"
#include "analysis/cascade/ChainSweepCsv.h"
#include "cli/AnalysisOptions.h"
#include "cli/CascadeChoices.h"
#include "cli/CascadeOutput.h"
#include "filter/DesignFilter.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

using cascade::ApproximationType;
using cascade::CascadeProblem;
using cascade::ProblemKind;

// The sweep's points, as response takes them.
constexpr int MinSweepPoints = 2;
constexpr int MaxSweepPoints = 100000;

// The bands that ask for the order instead of --order and --fc.
constexpr std::array<std::string_view, 4> BandLimitsKeys = {"fp", "ap", "fs", "as"};

// "a|b|c" for the synopsis, "a, b or c" for a message.
template <class Setting, std::size_t N>
std::string Words(const std::array<Choice<Setting>, N>& choices, bool sentence) {
    std::string words;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) words += !sentence ? "|" : i + 1 == N ? " or " : ", ";
        words += choices[i].word;
    }
    return words;
}

std::string SynopsisText() {
    return "  velmora-cli cascade [--lpf|--hpf] --type " + Words(TypeChoices, false) +
           "\n"
           "      (--order N --fc T | --fp T --ap T --fs T --as T) [--ripple T] [--bessel-norm " +
           Words(BesselNormChoices, false) + "]\n      [--chebyshev-fc " + Words(ChebyshevCutoffChoices, false) +
           "] [--gain T] [--split " + Words(SplitChoices, false) + "]\n      [--stage-order " +
           Words(StageOrderChoices, false) +
           "] [--zref T] [--er T] [--ec T] [--no-search]\n"
           "      [--gbw T] [--a0 T] [--from T] [--to T] [--points N] [--json|--csv|--spice]\n";
}

constexpr std::string_view Help =
    "\n"
    "cascade: a Butterworth, Bessel, Chebyshev (type I) or Linkwitz-Riley low-pass or high-pass\n"
    "filter of order 1 to 10 (Linkwitz-Riley 2, 4, 6 or 8) as a chain of inverting op-amp\n"
    "stages: the design command's MFB circuit for each pole pair and, for an odd order, one\n"
    "first-order stage. --order and --fc give the response; or --fp, --ap, --fs and --as ask\n"
    "for a pass band to fp (high-pass: from fp) losing at most ap dB and a stop band from fs\n"
    "attenuated by at least as dB, and the smallest order that meets them is chosen, with the\n"
    "loss at fp exactly ap (Chebyshev: a ripple of ap with its edge at fp).\n"
    "fc is the -3.0103 dB point (Linkwitz-Riley: -6.0206 dB); a Bessel filter's fc can instead\n"
    "give the group delay at DC, 1/(2*pi*fc) (--bessel-norm delay), or lie on the Butterworth\n"
    "asymptote (phase); a Chebyshev filter's fc is where its ripple band ends, or with\n"
    "--chebyshev-fc 3db its -3.0103 dB point; --ripple 0.01 to 3 dB (1).\n"
    "The total gain --gain (1) is split equally over the stages, or all of it goes into the\n"
    "first or the lowest-Q stage (--split); the stages follow ascending Q (--stage-order), the\n"
    "first-order stage counting lowest. Each stage's parts come from the exact standard-value\n"
    "search of E-er resistors and E-ec capacitors for --zref (10K, 24, 6), the first-order\n"
    "stage's from a search of its own, or with --no-search as the design command rounds them.\n"
    "The op-amp of every stage is ideal, or single-pole with --gbw and --a0 as for response.\n"
    "The sweep: --points (401, 2 to 100000) log-spaced from --from to --to (fc/100 to 100*fc).\n"
    "Without --json, --csv or --spice: the stages, their parts and the largest deviation from\n"
    "the target over the pass band. --json: one object with all of it and the sweep; --csv:\n"
    "f_hz,gain_db,target_gain_db,phase_deg,group_delay_s per point; --spice: the chain's\n"
    "netlist for ngspice -b, swept over the same range with (points - 1) per decade of it,\n"
    "rounded (by default the CSV's own frequencies).\n"
    "A stage over Q 10 is designed with a warning on standard error (exit status 0). A request\n"
    "that cannot be built (an order over 10 needed, a stage over Q 20, a ripple out of range,\n"
    "a Linkwitz-Riley filter of odd order) ends with the reason and exit status 2.\n";

std::vector<OptionSpec> CascadeOptions() {
    std::vector<OptionSpec> options;
    for (const std::string_view flag : {"lpf", "hpf", "no-search", "json", "csv", "spice"}) {
        options.push_back({flag, OptionKind::Flag});
    }
    for (const std::string_view key : {"type", "order", "fc", "fp", "ap", "fs", "as", "ripple", "bessel-norm", "chebyshev-fc",
                                       "gain", "split", "stage-order", "zref", "er", "ec", "gbw", "a0", "from", "to",
                                       "points"}) {
        options.push_back({key, OptionKind::Value});
    }
    return options;
}

template <class Setting, std::size_t N>
Setting ReadChoice(const Options& options, std::string_view key, const std::array<Choice<Setting>, N>& choices,
                   Setting fallback) {
    if (!options.Has(key)) return fallback;
    const std::string text = options.ValueOr(key, "");
    for (const Choice<Setting>& c : choices) {
        if (c.word == text) return c.setting;
    }
    throw BadOption{"--" + std::string(key) + " \"" + text + "\" must be " + Words(choices, true)};
}

// An option that only one type takes.
void OnlyFor(const Options& options, std::string_view key, ApproximationType type, ApproximationType given) {
    if (options.Has(key) && type != given) {
        throw BadOption{"--" + std::string(key) + " is for --type " + std::string(WordOf(TypeChoices, type)) + " only"};
    }
}

double ReadRipple(const Options& options, double fallback) {
    if (!options.Has("ripple")) return fallback;
    const std::string text = options.ValueOr("ripple", "");
    const double value = ParseEngExact(FromUtf8(text));
    if (!std::isfinite(value)) throw BadOption{"--ripple: cannot read \"" + text + "\""};
    return value;
}

// The response: --order and --fc, or the bands of band limits.
void ReadResponse(const Options& options, cascade::CascadeRequest& request) {
    const bool byBandLimits = std::any_of(BandLimitsKeys.begin(), BandLimitsKeys.end(),
                                             [&](std::string_view key) { return options.Has(key); });
    if (!byBandLimits) {
        if (!options.Has("order") && !options.Has("fc")) throw BadOption{"give --order and --fc, or --fp, --ap, --fs and --as"};
        if (!options.Has("order")) throw BadOption{"--order is missing"};
        request.approximation.order = WholeNumberOption(options, "order", 0, cascade::MinOrder, cascade::MaxOrder);
        request.fc = PositiveOption(options, "fc");
        request.approximation.rippleDb = ReadRipple(options, request.approximation.rippleDb);
        return;
    }
    for (const std::string_view key : {"order", "fc", "ripple"}) {
        if (options.Has(key)) {
            throw BadOption{"--" + std::string(key) + " cannot come with --fp, --ap, --fs and --as: they set the order, fc" +
                            " and a Chebyshev filter's ripple"};
        }
    }
    request.bands = cascade::BandLimits{
        PositiveOption(options, "fp"), PositiveOption(options, "ap"),
        PositiveOption(options, "fs"), PositiveOption(options, "as")};
}

cascade::CascadeRequest ReadRequest(const Options& options) {
    cascade::CascadeRequest request;
    request.form = options.Form();
    if (!options.Has("type")) throw BadOption{"--type is missing"};
    cascade::Approximation& a = request.approximation;
    a.type = ReadChoice(options, "type", TypeChoices, a.type);
    OnlyFor(options, "ripple", ApproximationType::Chebyshev, a.type);
    OnlyFor(options, "chebyshev-fc", ApproximationType::Chebyshev, a.type);
    OnlyFor(options, "bessel-norm", ApproximationType::Bessel, a.type);
    a.chebyshevCutoff = ReadChoice(options, "chebyshev-fc", ChebyshevCutoffChoices, a.chebyshevCutoff);
    a.besselNorm = ReadChoice(options, "bessel-norm", BesselNormChoices, a.besselNorm);
    ReadResponse(options, request);

    request.gain = OptionalPositive(options, "gain").value_or(request.gain);
    request.split = ReadChoice(options, "split", SplitChoices, request.split);
    request.stageOrder = ReadChoice(options, "stage-order", StageOrderChoices, request.stageOrder);
    request.zref = OptionalPositive(options, "zref").value_or(request.zref);
    // Every number a series may have; which of them the search or the rounding takes, the
    // design says.
    request.seriesR = WholeNumberOption(options, "er", request.seriesR, LowestSeries, HighestSeries);
    request.seriesC = WholeNumberOption(options, "ec", request.seriesC, LowestSeries, HighestSeries);
    request.search = !options.Flag("no-search");
    return request;
}

// How a chain that cannot be designed ends: a value no chain takes is a usage error naming its
// option; a figure that leaves the range of numbers is a fault; the rest cannot be built.
CommandFailure Refusal(const CascadeProblem& problem) {
    switch (problem.kind) {
    case ProblemKind::NotPositive:
    case ProblemKind::Series:
        return UsageFailure("--" + problem.subject + ": " + problem.message);
    case ProblemKind::FrequencyOutOfRange:
    case ProblemKind::ArithmeticFault:
        return {ExitCode::Fault, problem.message};
    case ProblemKind::OrderNotOffered:
    case ProblemKind::LinkwitzRileyOrder:
    case ProblemKind::RippleOutOfRange:
    case ProblemKind::BandsReversed:
    case ProblemKind::LossOutOfRange:
    case ProblemKind::OrderTooHigh:
    case ProblemKind::QTooHigh:
    case ProblemKind::NoStandardValues:
        break;
    }
    return {ExitCode::Warning, problem.message};
}

// The `.ac dec` density of the netlist's sweep over the range: (points − 1) per decade,
// rounded, so that the default sweep (401 points over four decades) gives the CSV's own
// frequencies; never so few that ngspice's sweep holds no point after the first.
int NetlistPerDecade(const cascade::SweepRange& range) {
    const double decades = std::log10(range.to / range.from);
    const double perDecade = std::max(std::round((range.points - 1) / decades), std::ceil(1 / decades));
    if (!(perDecade <= INT_MAX)) throw BadOption{"--from and --to lie too close together for a netlist's sweep"};
    return static_cast<int>(perDecade);
}

// "warning: ..." for each stage over the warning's Q, one a line.
std::optional<CommandFailure> Warnings(const cascade::CascadeDesign& design) {
    if (design.warnings.empty()) return std::nullopt;
    std::string lines;
    for (const cascade::StageWarning& w : design.warnings) lines += (lines.empty() ? "" : "\n") + ("warning: " + w.message);
    return CommandFailure{ExitCode::Ok, lines};
}

CommandResult Fault(const ArithmeticFault& fault) { return {{}, CommandFailure{ExitCode::Fault, fault.what()}}; }

// Reads every option before the chain is designed, so a usage error wins over what the
// design would say; nothing non-finite is ever written: a computation that leaves the double
// range ends as a fault.
CommandResult Run(const Options& options, const Streams&) {
    try {
        if (options.Flag("json") + options.Flag("csv") + options.Flag("spice") > 1) {
            throw BadOption{"--json, --csv and --spice exclude each other"};
        }
        const cascade::CascadeRequest request = ReadRequest(options);
        const analysis::OpAmp opamp = ReadOpAmp(options);
        const int points =
            WholeNumberOption(options, "points", cascade::DefaultSweepPoints, MinSweepPoints, MaxSweepPoints);
        const auto [from, to] = ReadSweepBounds(options);

        cascade::CascadeDesign design = cascade::DesignCascade(request);
        if (design.problem) return {{}, Refusal(*design.problem)};

        const cascade::SweepRange defaults = cascade::DefaultSweep(design.fc);
        const cascade::SweepRange range{from.value_or(defaults.from), to.value_or(defaults.to), points};
        if (!(range.from < range.to)) {
            throw BadOption{from ? "--from must be below --to (default 100*fc)" : "--to must be above --from (default fc/100)"};
        }
        if (!std::isfinite(range.to) || !(range.from > 0)) return Fault(ArithmeticFault(FaultKind::Overflow));

        if (options.Flag("spice")) {
            return {cascade::ChainNetlist(design, opamp, {range.from, range.to, NetlistPerDecade(range)}),
                    Warnings(design)};
        }
        CascadeReport report{std::move(design), request.zref, request.search, opamp, {}};
        report.analysis = cascade::AnalyseChain(report.design, opamp, range);
        if (!IsFinite(report)) return Fault(ArithmeticFault(FaultKind::Overflow));
        const std::optional<CommandFailure> warnings = Warnings(report.design);
        if (options.Flag("csv")) return {cascade::ChainSweepCsv(report.analysis.sweep), warnings};
        if (options.Flag("json")) return {FormatCascadeJson(report), warnings};
        return {FormatCascadeTable(report), warnings};
    } catch (const BadOption& bad) {
        return {{}, UsageFailure(bad.why)};
    } catch (const ArithmeticFault& fault) {
        return Fault(fault);
    }
}

}  // namespace

const Command& CascadeCommand() {
    static const std::string synopsis = SynopsisText();
    static const std::vector<OptionSpec> options = CascadeOptions();
    static const Command command{"cascade", "Butterworth, Bessel, Chebyshev, Linkwitz-Riley filters of order 1 to 10 as chains of stages",
                                 synopsis, Help, UsageGroup::Cascade, FailureVoice::Program, options, {}, nullptr, Run};
    return command;
}

}  // namespace velmora::cli
