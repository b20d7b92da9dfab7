/*
 * Converts the option texts shared by the part-analysis commands into checked numbers, parts and a
 * sweep range, throwing BadOption with a message that names the option. PartsAnalysisOptions lists
 * the accepted options, and CheckPartsAnalysisOrder is consulted as each one arrives, with the
 * options already seen. After parsing, RefuseDesignWithParts comes first, then ReadAnalysedParts,
 * ReadOpAmp and ReadSweepBounds read the values. SweepRangeFor runs once the ideal fo is known,
 * since its defaults and limits are relative to fo.
 */
#include "cli/AnalysisOptions.h"

#include "analysis/LogFrequencies.h"
#include "notation/ParseEng.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/CliRequest.h"
#include "cli/ValueOptions.h"
#include "commands/DesignReading.h"
#include "filter/FormParts.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

bool IsDesignKey(std::string_view key) { return std::find(std::begin(DesignKeys), std::end(DesignKeys), key) != std::end(DesignKeys); }
bool IsPartKey(std::string_view key) {
    return std::any_of(AllParts.begin(), AllParts.end(), [&](Part p) { return PartKey(p) == key; });
}

// Reads each part the form uses as a positive value, so a missing one throws from PositiveOption.
// A given part that the form does not use is refused rather than ignored, e.g. --c3 with the
// low-pass form.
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
        ValueOf(parts, part) = PositiveOption(options, PartKey(part));
    }
    return parts;
}

}  // namespace

std::vector<OptionSpec> PartsAnalysisOptions() {
    std::vector<OptionSpec> options;
    for (const std::string_view flag : {"lpf", "hpf", "design"}) options.push_back({flag, OptionKind::Flag});
    for (const Part part : AllParts) options.push_back({PartKey(part), OptionKind::Value});
    for (const std::string_view key : DesignKeys) options.push_back({key, OptionKind::Value});
    for (const std::string_view key : {"gbw", "a0", "from", "to"}) options.push_back({key, OptionKind::Value});
    return options;
}

// Called with the options seen so far and the spec of the next one. A part typed before --design
// is not caught here; RefuseDesignWithParts refuses that after parsing.
std::optional<CommandFailure> CheckPartsAnalysisOrder(const Options& before, const OptionSpec& next) {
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

double PositiveOption(const Options& options, std::string_view key) {
    const std::string option = "--" + std::string(key);
    if (!options.Has(key)) throw BadOption{option + " is missing"};
    const std::string text = options.ValueOr(key, "");
    // Any non-finite result, infinity included, counts as unreadable. Zero and negatives are
    // refused next: "0" for --gbw gives "--gbw must be positive".
    const double value = ParseEngExact(FromUtf8(text));
    if (!std::isfinite(value)) throw BadOption{option + ": cannot read \"" + text + "\""};
    if (!(value > 0)) throw BadOption{option + " must be positive"};
    return value;
}

std::optional<double> OptionalPositive(const Options& options, std::string_view key) {
    return options.Has(key) ? std::optional(PositiveOption(options, key)) : std::nullopt;
}

int WholeNumberOption(const Options& options, std::string_view key, int fallback, int lowest, int highest) {
    if (!options.Has(key)) return fallback;
    const std::string text = options.ValueOr(key, "");
    int value = 0;
    // from_chars must consume the whole text: "12x" stops early, an empty text or a leading '+' or
    // space fails, and a value beyond int gives result_out_of_range. All of these, like a value
    // outside [lowest, highest], get the same message.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest) {
        throw BadOption{"--" + std::string(key) + " must be a whole number from " + std::to_string(lowest) + " to " +
                        std::to_string(highest)};
    }
    return value;
}

analysis::OpAmp ReadOpAmp(const Options& options) {
    if (!options.Has("gbw")) {
        // --a0 without --gbw is refused rather than silently ignored.
        if (options.Has("a0")) throw BadOption{"--a0 needs --gbw (without it the op-amp is ideal)"};
        return analysis::OpAmp::Ideal();
    }
    analysis::OpAmp opamp = analysis::OpAmp::SinglePole(PositiveOption(options, "gbw"));
    if (options.Has("a0")) {
        const std::string text = options.ValueOr("a0", "");
        opamp.a0 = ParseEngExact(FromUtf8(text));
        if (!std::isfinite(opamp.a0)) throw BadOption{"--a0: cannot read \"" + text + "\""};
        if (!(opamp.a0 > 1)) throw BadOption{"--a0 must be above 1"};
    }
    return opamp;
}

void RefuseDesignWithParts(const Options& options) {
    if (options.Flag("design") &&
        std::any_of(AllParts.begin(), AllParts.end(), [&](Part p) { return options.Has(PartKey(p)); })) {
        throw BadOption{"--design and part options exclude each other"};
    }
}

std::variant<FilterParts, CommandFailure> ReadAnalysedParts(const Options& options, FilterForm form) {
    if (!options.Flag("design")) return TypedParts(options, form);
    DesignTexts texts;
    // Only non-flag design keys are copied, in the order given, so a design key repeated later
    // overwrites the earlier text.
    for (const Options::Given& given : options.InOrder()) {
        if (!given.flag && IsDesignKey(given.name)) *texts.Text(*FieldForKey(given.name)) = FromUtf8(given.value);
    }
    const auto designed = DesignFromTexts(form, texts);
    if (const auto* refusal = std::get_if<DesignRefusal>(&designed)) {
        // The design's refusal is returned, not thrown, and keeps its own exit code and message.
        return CommandFailure{ExitCodeOf(refusal->outcome), ToUtf8(refusal->message)};
    }
    return std::get<DesignedParts>(designed).parts;
}

SweepBounds ReadSweepBounds(const Options& options) {
    SweepBounds bounds{OptionalPositive(options, "from"), OptionalPositive(options, "to")};
    // Checked only when both are given; with one missing, the comparison waits for SweepRangeFor,
    // where the default is known.
    if (bounds.from && bounds.to && !(*bounds.from < *bounds.to)) throw BadOption{"--from must be below --to"};
    return bounds;
}

std::string ValuesNote() {
    return "A value with anything after its number and prefix letter (\"13 x\", \"10nF\") is refused.\n"
           "--from and --to stay within " +
           std::to_string(analysis::SweepDecadesAroundFo) + " decades of the ideal fo.\n";
}

SweepRange SweepRangeFor(const SweepBounds& bounds, double fo) {
    const SweepRange range{bounds.from.value_or(fo / 100), bounds.to.value_or(fo * 100)};
    if (!(range.from < range.to)) {
        // Bounds given together were already ordered by ReadSweepBounds, so here one side is a
        // default. With --from given, --from lies past 100*fo; otherwise --to lies below fo/100.
        throw BadOption{bounds.from ? "--from must be below --to (default 100*fo)"
                                    : "--to must be above --from (default fo/100)"};
    }
    // For extreme fo, fo*100 can overflow to infinity or fo/100 can underflow to zero.
    if (!std::isfinite(range.to) || !(range.from > 0)) RaiseFault(FaultKind::Overflow);
    // Beyond this the response's powers of ω leave the double range and ngspice runs no sweep.
    const double widest = std::pow(10.0, analysis::SweepDecadesAroundFo);
    // With D = SweepDecadesAroundFo and fo = 1 kHz, the range must lie within 1 kHz/10^D to 1
    // kHz·10^D.
    if (range.from < fo / widest || range.to > fo * widest) {
        char bounds[64];
        std::snprintf(bounds, sizeof bounds, "%.6g to %.6g Hz here", fo / widest, fo * widest);
        throw BadOption{"--from and --to must lie within " + std::to_string(analysis::SweepDecadesAroundFo) +
                        " decades of fo (" + bounds + ")"};
    }
    return range;
}

}  // namespace velmora::cli
