/*
 * The noise command checks every option, integrates the output and input-referred noise of the
 * given parts and op-amp over a band, sweeps the noise densities, and writes a summary, CSV or
 * JSON. Each reader throws BadOption, which Run turns into a usage failure. ArithmeticFault and a
 * diverging band both end as exit 3. The sweep range follows from the sweep bounds and the parts'
 * fo, and the band defaults to that range. NoiseCommand builds its Command once and returns the
 * same object on every call.
 */
#include "cli/NoiseCommand.h"

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/noise/NoiseSweepCsv.h"
#include "cli/AnalysisOptions.h"
#include "cli/NoiseOutput.h"
#include "notation/InfinityText.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

constexpr std::string_view Synopsis =
    "  velmora-cli noise    [--lpf|--hpf] PARTS [--gbw T] [--a0 T] [--en T] [--in T] [--fce T] [--fci T] [--temp T]\n"
    "                       [--band F1 F2] [--from T] [--to T] [--points N] [--csv|--json]\n";

constexpr std::string_view Help =
    "\n"
    "noise: the noise the parts and the op-amp add at the output, the input shorted: each\n"
    "resistor's thermal noise (4kTR), the op-amp's input voltage noise --en (V/sqrt(Hz), in series\n"
    "with the + input) and input current noise --in (A/sqrt(Hz), into the inverting input), both\n"
    "0 by default and white above their 1/f corners --fce and --fci (Hz, default none); --temp\n"
    "in degrees C (default 25); --gbw and --a0 as for response. Values are in engineering\n"
    "notation with nothing after them (\"10n\", not \"10nV\").\n"
    "The band RMS integrates the densities over --band F1 F2 (Hz, default the sweep range; F1\n"
    "may be 0, F2 may be inf or ∞), at the output and referred to the input (density/|H|).\n"
    "Without --csv or --json a summary: both RMS values and each source's RMS and share of the\n"
    "output power. --csv: f_hz,output_density,input_density, then one column per source, in\n"
    "V/sqrt(Hz); --json: one object with the band's noise and the sweep. The sweep: --points\n"
    "(default 401, 2 to 100000) log-spaced from --from to --to (default fo/100 to 100*fo).\n"
    "A band whose output noise has no finite RMS (en to ∞ through an ideal op-amp, say, or a\n"
    "1/f corner's noise from 0 Hz) ends the run with the reason (exit 3). Where only the\n"
    "input-referred noise has none (to ∞ for the low-pass, from 0 Hz for the high-pass), the\n"
    "summary says why and --json gives null as input_rms_v; an open band end is null there too.\n";

// Starts from the options every parts analysis takes and adds the noise options. --band takes two
// values, and --csv and --json are flags. If both flags are given, Run writes CSV, because it
// tests --csv first.
std::vector<OptionSpec> NoiseOptions() {
    std::vector<OptionSpec> options = PartsAnalysisOptions();
    for (const std::string_view key : {"en", "in", "fce", "fci", "temp", "points"}) options.push_back({key, OptionKind::Value});
    options.push_back({"band", OptionKind::Pair});
    options.push_back({"csv", OptionKind::Flag});
    options.push_back({"json", OptionKind::Flag});
    return options;
}

// A value of `option` read exactly; BadOption where it is not a finite number.
double ReadExact(std::string_view option, const std::string& text) {
    // A text that cannot be read, or that reads as infinite or NaN, is refused with the option's
    // name and the text as given.
    const double value = ParseEngExact(FromUtf8(text));
    if (!std::isfinite(value)) throw BadOption{std::string(option) + ": cannot read \"" + text + "\""};
    return value;
}

// An optional value that must not be negative; -0 reads as 0.
std::optional<double> NonNegative(const Options& options, std::string_view key) {
    if (!options.Has(key)) return std::nullopt;
    const std::string option = "--" + std::string(key);
    const double value = ReadExact(option, options.ValueOr(key, ""));
    if (value < 0) throw BadOption{option + " must not be negative"};
    // Adding 0.0 turns a -0 into +0, while every other value stays the same.
    return value + 0.0;
}

analysis::NoiseSources ReadSources(const Options& options) {
    analysis::NoiseSources sources;
    // An absent source option gives 0.
    sources.en = NonNegative(options, "en").value_or(0);
    sources.in = NonNegative(options, "in").value_or(0);
    sources.fce = NonNegative(options, "fce").value_or(0);
    sources.fci = NonNegative(options, "fci").value_or(0);
    if (options.Has("temp")) {
        sources.temperature = analysis::KelvinFromCelsius(ReadExact("--temp", options.ValueOr("temp", "")));
        // The negated test refuses zero, negative and NaN temperatures alike.
        if (!(sources.temperature > 0)) throw BadOption{"--temp must be above -273.15 (degrees C)"};
    }
    return sources;
}

// --band F1 F2: 0 ≤ F1 < F2, F2 finite or one of the InfinityTexts; none when not given.
std::optional<analysis::FrequencyBand> ReadBand(const Options& options) {
    const auto texts = options.PairOf("band");
    if (!texts) return std::nullopt;
    const std::string& upper = (*texts)[1];
    // An infinity text becomes +inf directly, because ReadExact would refuse a value that is not
    // finite.
    const bool open = IsInfinityText(FromUtf8(upper));
    const analysis::FrequencyBand band{ReadExact("--band", (*texts)[0]) + 0.0,
                                       open ? std::numeric_limits<double>::infinity() : ReadExact("--band", upper)};
    if (band.from < 0) throw BadOption{"--band: F1 must not be negative"};
    // The negated test also refuses equal ends, such as "--band 1k 1k".
    if (!(band.from < band.to)) throw BadOption{"--band: F1 must be below F2"};
    return band;
}

// The fault's own text becomes the message on standard error, with exit status 3.
CommandResult Fault(const ArithmeticFault& fault) { return {{}, CommandFailure{ExitCode::Fault, fault.what()}}; }

// Every option is read before the design runs, so a usage error always wins. A band whose
// output noise diverges is a fault with the reason; nothing non-finite is ever written.
CommandResult Run(const Options& options, const Streams&) {
    const FilterForm form = options.Form();
    try {
        RefuseDesignWithParts(options);
        const analysis::OpAmp opamp = ReadOpAmp(options);
        const analysis::NoiseSources sources = ReadSources(options);
        const std::optional<analysis::FrequencyBand> band = ReadBand(options);
        const int points = WholeNumberOption(options, "points", 401, 2, 100000);
        const SweepBounds bounds = ReadSweepBounds(options);

        // The parts are read after every other option, and their failure is passed on exactly as
        // it was given.
        const auto read = ReadAnalysedParts(options, form);
        if (const auto* failure = std::get_if<CommandFailure>(&read)) return {{}, *failure};
        const FilterParts& parts = std::get<FilterParts>(read);
        // AnalyseParts is used here only for fo, which sets the default sweep range f1 to f2.
        const auto [f1, f2] = SweepRangeFor(bounds, AnalyseParts(form, parts).fo);

        // The band, when not given, is the sweep range itself. report.fce and report.fci are set
        // only when their options were given, although sources holds 0 either way. The noise and
        // the sweep are filled in below.
        NoiseReport report{form, parts, opamp, sources, {}, {}, band.value_or(analysis::FrequencyBand{f1, f2}), {}, {}};
        if (options.Has("fce")) report.fce = sources.fce;
        if (options.Has("fci")) report.fci = sources.fci;
        // The band is integrated before the sweep is computed, so a divergent band returns without
        // sweeping.
        const auto noise = analysis::IntegrateNoise(form, parts, opamp, sources, report.band);
        if (const auto* divergence = std::get_if<analysis::NoiseDivergence>(&noise)) {
            return {{}, CommandFailure{ExitCode::Fault, "no finite RMS over the band: " +
                                                            DivergenceReason(*divergence, false, opamp.ideal)}};
        }
        report.noise = std::get<analysis::BandNoise>(noise);
        report.sweep = analysis::SweepNoise(form, parts, opamp, sources, f1, f2, points);
        // This check runs after both the integration and the sweep, and a non-finite value is
        // reported as an overflow.
        if (!IsFinite(report)) return Fault(ArithmeticFault(FaultKind::Overflow));
        // --csv is tested before --json, and the summary is written when neither is given.
        if (options.Flag("csv")) return {analysis::NoiseSweepCsv(form, report.sweep), {}};
        if (options.Flag("json")) return {FormatNoiseJson(report), {}};
        return {FormatNoiseSummary(report), {}};
    } catch (const BadOption& bad) {
        return {{}, UsageFailure(bad.why)};
    } catch (const ArithmeticFault& fault) {
        return Fault(fault);
    }
}

}  // namespace

const Command& NoiseCommand() {
    // The help is built once: the parts synopsis, then the noise text, the design note and the
    // values note.
    static const std::string help = std::string(PartsSynopsis) + std::string(Help) + std::string(DesignNote) + ValuesNote();
    static const std::vector<OptionSpec> options = NoiseOptions();
    // There is no text for noArguments, and CheckPartsAnalysisOrder checks each option against
    // those before it.
    static const Command command{"noise", "output noise of the parts and the op-amp: densities and band RMS", Synopsis,
                                 help, UsageGroup::Noise, FailureVoice::Calculator, options, {}, CheckPartsAnalysisOrder,
                                 Run};
    return command;
}

}  // namespace velmora::cli
