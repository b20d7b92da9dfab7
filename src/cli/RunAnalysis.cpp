/*
 * Runs the response or spice analysis from the option texts held in AnalysisOptions. PositiveValue
 * and Count parse values, and throw BadOption with the option's name when a text is bad.
 * RunAnalysis reads the op-amp, the count and the sweep bounds first. It then gets the parts,
 * either by design or from the typed values, fills in the default sweep around the ideal fo, and
 * produces the netlist or the response. A BadOption becomes a Usage end and an ArithmeticFault a
 * Fault end, both with empty output.
 */
#include "cli/RunAnalysis.h"

#include <charconv>
#include <cmath>

#include "analysis/SpiceNetlist.h"
#include "analysis/SweepCsv.h"
#include "cli/AnalysisOutput.h"
#include "commands/DesignReading.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

using analysis::OpAmp;
using End = AnalysisRun::End;

// A bad option text: the run ends with this usage error.
struct BadOption {
    std::string why;
};

// Checks in order: missing, then unreadable (ParseEng gave a non-finite value), then not positive;
// so "0" and "-3" both give "must be positive".
double PositiveValue(const std::optional<std::string>& text, const std::string& option) {
    if (!text) throw BadOption{option + " is missing"};
    const double value = ParseEng(FromUtf8(*text));
    if (!std::isfinite(value)) throw BadOption{option + ": cannot read \"" + *text + "\""};
    if (!(value > 0)) throw BadOption{option + " must be positive"};
    return value;
}

int Count(const std::optional<std::string>& text, const std::string& option, int fallback, int lowest, int highest) {
    if (!text) return fallback;
    int value = 0;
    // from_chars must consume the whole text, so "12x", " 12", "+5" and "1e3" fail, as does a
    // value outside the int range; all of these give the same range message.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || value < lowest || value > highest) {
        throw BadOption{option + " must be a whole number from " + std::to_string(lowest) + " to " +
                        std::to_string(highest)};
    }
    return value;
}

// The keys of the parts each form uses, in the order its topology lists them.
constexpr std::array<std::string_view, 6> PartKeys = {"r1", "r2", "r3", "c1", "c2", "c3"};

FilterParts TypedParts(const AnalysisOptions& options, FilterForm form) {
    // Low-pass leaves out c3 (index 5) and high-pass leaves out r3 (index 2); that slot stays 0,
    // and giving a value for it is a usage error.
    const std::size_t unused = form == FilterForm::LowPass ? 5 : 2;
    double values[6] = {};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string option = "--" + std::string(PartKeys[i]);
        if (i == unused) {
            if (options.parts[i]) {
                throw BadOption{option + " is not part of the " +
                                std::string(form == FilterForm::LowPass ? "low-pass" : "high-pass") + " form"};
            }
            continue;
        }
        // Every other part must be present and positive; the first bad one, in key order, is the
        // one reported.
        values[i] = PositiveValue(options.parts[i], option);
    }
    return {values[0], values[1], values[2], values[3], values[4], values[5]};
}

OpAmp ReadOpAmp(const AnalysisOptions& options) {
    if (!options.gbw) {
        // --a0 given alone is refused rather than ignored.
        if (options.a0) throw BadOption{"--a0 needs --gbw (without it the op-amp is ideal)"};
        return OpAmp::Ideal();
    }
    OpAmp opamp = OpAmp::SinglePole(PositiveValue(options.gbw, "--gbw"));
    if (options.a0) {
        opamp.a0 = ParseEng(FromUtf8(*options.a0));
        if (!std::isfinite(opamp.a0)) throw BadOption{"--a0: cannot read \"" + *options.a0 + "\""};
        // A0 must exceed 1, so "1" and "0.5" are refused.
        if (!(opamp.a0 > 1)) throw BadOption{"--a0 must be above 1"};
    }
    return opamp;
}

}  // namespace

AnalysisRun RunAnalysis(const AnalysisOptions& options) {
    const FilterForm form = options.form;
    const bool spice = options.command == AnalysisCommand::Spice;
    try {
        // Every option is read before the design runs, so a usage error always wins.
        const OpAmp opamp = ReadOpAmp(options);
        const int count = spice ? Count(options.perDecade, "--per-decade", 100, 1, 10000)
                                : Count(options.points, "--points", 401, 2, 100000);
        const std::optional<double> from =
            options.from ? std::optional(PositiveValue(options.from, "--from")) : std::nullopt;
        const std::optional<double> to = options.to ? std::optional(PositiveValue(options.to, "--to")) : std::nullopt;
        // This check runs only when both bounds were typed; a bound left to its default is checked
        // after fo is known.
        if (from && to && !(*from < *to)) throw BadOption{"--from must be below --to"};

        FilterParts parts;
        if (options.design) {
            DesignTexts texts;
            // Copies each typed design text into the DesignTexts slot for its field.
            for (const auto& [field, text] : options.design->typed) *texts.Text(field) = text;
            const auto design = DesignFromTexts(form, texts);
            if (const auto* refusal = std::get_if<DesignRefusal>(&design)) {
                // A refusal ends the run with no output: as a Warning for a warning outcome, and
                // as a Fault for any other.
                return {refusal->outcome == CommandOutcome::Warning ? End::Warning : End::Fault, "",
                        ToUtf8(refusal->message)};
            }
            parts = std::get<DesignedParts>(design).parts;
        } else {
            parts = TypedParts(options, form);
        }

        // The default sweep is two decades either side of the ideal fo.
        const SecondOrder ideal = AnalyseParts(form, parts);
        const double f1 = from.value_or(ideal.fo / 100);
        const double f2 = to.value_or(ideal.fo * 100);
        // Example: --from 1k with an ideal fo of 5 Hz gives a default f2 of 500 Hz, so f1 is not
        // below f2, and the message names the default.
        if (!(f1 < f2)) throw BadOption{from ? "--from must be below --to (default 100*fo)" : "--to must be above --from (default fo/100)"};
        // fo*100 can overflow to infinity and fo/100 can underflow to 0; either ends the run as an
        // overflow fault.
        if (!std::isfinite(f2) || !(f1 > 0)) return {End::Fault, "", ArithmeticFault(FaultKind::Overflow).what()};

        if (spice) {
            // ngspice never ends a sweep with less than one point in it.
            if (count * std::log10(f2 / f1) < 1) {
                throw BadOption{"--per-decade times the decades from --from to --to must be at least 1"};
            }
            return {End::Ok, analysis::SpiceNetlist(form, parts, opamp, {f1, f2, count}), ""};
        }

        ResponseReport report{form, parts, opamp, analysis::Characterise(form, parts, opamp),
                              analysis::Sweep(form, parts, opamp, f1, f2, count)};
        if (!IsFinite(report)) return {End::Fault, "", ArithmeticFault(FaultKind::Overflow).what()};
        switch (options.format) {
        case ResponseFormat::Csv:
            return {End::Ok, analysis::SweepCsv(report.sweep), ""};
        case ResponseFormat::Json:
            return {End::Ok, FormatJson(report), ""};
        case ResponseFormat::Summary:
            // Summary leaves the switch and reaches the return below.
            break;
        }
        return {End::Ok, FormatSummary(report), ""};
    } catch (const BadOption& bad) {
        return {End::Usage, "", bad.why};
    } catch (const ArithmeticFault& fault) {
        return {End::Fault, "", fault.what()};
    }
}

}  // namespace velmora::cli
