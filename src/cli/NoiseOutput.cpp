/*
 * Turns a NoiseReport into JSON through JsonWriter, or into aligned lines for people through Line,
 * a printf-style helper. Both writers take the sources and their order from NoiseContributors for
 * the report's form, and use ContributorIndex to find each source's slot in the per-source arrays.
 * DivergenceReason words a NoiseDivergence as the sentence the summary prints when the
 * input-referred RMS has no finite value.
 */
#include "cli/NoiseOutput.h"

#include <cmath>
#include <cstdio>

#include "cli/JsonWriter.h"
#include "cli/ValueOptions.h"
#include "filter/FormParts.h"

namespace velmora::cli {

namespace {

using analysis::NoiseContributor;

// Writes the key, then a JSON array of the values in order; an empty vector gives an empty array.
void Column(JsonWriter& json, std::string_view key, const std::vector<double>& values) {
    json.Key(key).BeginArray();
    for (const double v : values) json.Number(v);
    json.EndArray();
}

// Formats into a 160-byte buffer, and snprintf cuts longer text to 159 bytes, so every format
// passed here must stay short.
std::string Line(const char* format, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// Null when the band's input-referred RMS diverges; the variant then holds the divergence instead
// of a number.
const double* InputRms(const analysis::BandNoise& noise) { return std::get_if<double>(&noise.input_rms_v); }

// A band end in hertz; ∞ for an open upper end.
std::string BandEnd(double f) { return std::isinf(f) ? std::string("∞ Hz") : Line("%.6g Hz", f); }

}  // namespace

// The sentence is built from the source's name, then depends on which band end diverges. At 0 Hz
// only the output wording adds the advice to raise the band start. Towards infinity the input
// wording blames |H|, and the output wording advises a finite end, adding --gbw only for an ideal
// op-amp. Example: input false with ZeroHertz gives "the output noise of X rises at least as fast
// as 1/f towards 0 Hz (its 1/f corner): start the band above 0 Hz".
std::string DivergenceReason(const analysis::NoiseDivergence& divergence, bool input, bool ideal) {
    const std::string source(analysis::NoiseContributorName(divergence.source));
    const std::string subject = input ? "the input-referred noise of " + source : "the output noise of " + source;
    if (divergence.end == analysis::BandEnd::ZeroHertz) {
        std::string why = subject + " rises at least as fast as 1/f towards 0 Hz";
        if (!input) why += " (its 1/f corner): start the band above 0 Hz";
        return why;
    }
    std::string why = subject + " falls no faster than 1/f towards ∞ Hz";
    if (input) return why + " (|H| falls as fast or faster there)";
    return why + (ideal ? ": end the band at a finite frequency, or give the op-amp's --gbw"
                        : ": end the band at a finite frequency");
}

std::string FormatNoiseJson(const NoiseReport& report) {
    const auto contributors = analysis::NoiseContributors(report.form);
    std::string out;
    JsonWriter json(out);
    json.BeginObject().Member("form", FormName(report.form));
    json.Key("parts");
    WriteParts(json, report.form, report.parts);
    json.Key("opamp").BeginObject();
    // An ideal op-amp has no bandwidth or DC gain to report, so gbw and a0 are written as null.
    json.Member("gbw", report.opamp.ideal ? std::nullopt : std::optional(report.opamp.gbw));
    json.Member("a0", report.opamp.ideal ? std::nullopt : std::optional(report.opamp.a0));
    json.Member("en", report.sources.en).Member("in", report.sources.in);
    json.Member("fce", report.fce).Member("fci", report.fci).EndObject();
    json.Member("temperature_k", report.sources.temperature);
    json.Key("band").BeginObject().Member("from", report.band.from);
    json.Member("to", std::isinf(report.band.to) ? std::nullopt : std::optional(report.band.to)).EndObject();
    json.Member("output_rms_v", report.noise.output_rms_v);
    const double* input = InputRms(report.noise);
    json.Member("input_rms_v", input ? std::optional(*input) : std::nullopt);
    json.Key("sources").BeginArray();
    // The source order follows NoiseContributors for the form; ContributorIndex maps each source
    // to its slot in rms_v and share.
    for (const NoiseContributor c : contributors) {
        const std::size_t i = analysis::ContributorIndex(c);
        json.BeginObject()
            .Member("name", analysis::NoiseContributorName(c))
            .Member("rms_v", report.noise.rms_v[i])
            .Member("share", report.noise.share[i])
            .EndObject();
    }
    json.EndArray();
    json.Key("sweep").BeginObject();
    Column(json, "f_hz", report.sweep.f_hz);
    Column(json, "output_density", report.sweep.output);
    Column(json, "input_density", report.sweep.input);
    json.Key("per_source").BeginObject();
    for (const NoiseContributor c : contributors) {
        // Each source's density column is keyed by its name, in the same order as the sources
        // array.
        Column(json, analysis::NoiseContributorName(c), report.sweep.perSource[analysis::ContributorIndex(c)]);
    }
    json.EndObject().EndObject().EndObject();
    out.push_back('\n');
    return out;
}

std::string FormatNoiseSummary(const NoiseReport& report) {
    // Each part adds a leading space, so two spaces follow the form name; for example, a part
    // named P with a value of 10000 appends " P=10000".
    std::string out = std::string(FormName(report.form)) + " ";
    for (const Part part : ReportOrder(report.form)) {
        out += Line(" %s=%.6g", PartName(part).data(), ValueOf(report.parts, part));
    }
    out += '\n';
    out += report.opamp.ideal ? std::string("op-amp        ideal\n")
                              : Line("op-amp        single pole, GBW %.6g Hz, A0 %.6g\n", report.opamp.gbw, report.opamp.a0);
    // Appends the 1/f corner only when one was given; otherwise the line ends at the density.
    const auto corner = [](const std::optional<double>& f) { return f ? Line(", 1/f corner %.6g Hz", *f) : std::string(); };
    out += Line("en            %.6g V/sqrt(Hz)", report.sources.en) + corner(report.fce) + "\n";
    out += Line("in            %.6g A/sqrt(Hz)", report.sources.in) + corner(report.fci) + "\n";
    out += Line("temperature   %.6g K\n", report.sources.temperature);
    out += "band          " + BandEnd(report.band.from) + " to " + BandEnd(report.band.to) + "\n";
    out += Line("output RMS    %.6g V\n", report.noise.output_rms_v);
    if (const double* input = InputRms(report.noise)) {
        out += Line("input RMS     %.6g V\n", *input);
    } else {
        // InputRms found no number, so the variant is read as the divergence, worded as
        // input-referred.
        const auto& divergence = std::get<analysis::NoiseDivergence>(report.noise.input_rms_v);
        out += "input RMS     diverges: " + DivergenceReason(divergence, true, report.opamp.ideal) + "\n";
    }
    out += "source        RMS (V)       share\n";
    for (const NoiseContributor c : analysis::NoiseContributors(report.form)) {
        const std::size_t i = analysis::ContributorIndex(c);
        // Names are padded to 13 columns, and the share fraction is scaled to a percent: 0.25
        // prints as 25.00 %.
        out += Line("%-13s %-13.6g %.2f %%\n", analysis::NoiseContributorName(c).data(), report.noise.rms_v[i],
                    100 * report.noise.share[i]);
    }
    return out;
}

bool IsFinite(const NoiseReport& report) {
    const auto finite = [](const std::vector<double>& column) {
        for (const double v : column) {
            if (!std::isfinite(v)) return false;
        }
        return true;
    };
    const analysis::BandNoise& noise = report.noise;
    if (!std::isfinite(noise.output_rms_v)) return false;
    // A diverging input-referred RMS is skipped, because it is printed as null or as a sentence,
    // not as a number.
    if (const double* input = InputRms(noise); input && !std::isfinite(*input)) return false;
    // Checks every slot up to NoiseContributorCount, not only the slots NoiseContributors lists
    // for the form.
    for (std::size_t i = 0; i < analysis::NoiseContributorCount; ++i) {
        if (!std::isfinite(noise.rms_v[i]) || !std::isfinite(noise.share[i])) return false;
    }
    if (!finite(report.sweep.f_hz) || !finite(report.sweep.output) || !finite(report.sweep.input)) return false;
    for (const std::vector<double>& column : report.sweep.perSource) {
        if (!finite(column)) return false;
    }
    return true;
}

}  // namespace velmora::cli
