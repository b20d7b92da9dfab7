/*
 * Renders one ResponseReport as a JSON object or as a short text summary, and checks that every
 * number either would print is finite. The JSON names every part, with null for the one the form
 * does not use, and writes the sweep column by column: one array per SweepPoint member, all in
 * sweep order. The summary prints only the characteristics, ending with the GBW-required lines.
 */
#include "cli/AnalysisOutput.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "cli/JsonWriter.h"
#include "filter/FormParts.h"

namespace velmora::cli {

namespace {

// Writes one member of every sweep point as a single array, chosen by a pointer to member, so the
// four columns share indices.
void Column(JsonWriter& json, std::string_view key, const std::vector<analysis::SweepPoint>& sweep,
            double analysis::SweepPoint::*member) {
    json.Key(key).BeginArray();
    for (const analysis::SweepPoint& point : sweep) json.Number(point.*member);
    json.EndArray();
}

// Formats into a fixed 160-byte buffer; snprintf cuts off anything past 159 characters.
std::string Line(const char* format, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// The GBW required, or why there is none: the DC gain alone moves fo or Q out of the band,
// and the A0 it would take.
std::string GbwRequiredLines(const analysis::Characteristics& c) {
    // Three cases: a required GBW exists and is printed; or, without one, plain "none" when the
    // errors with A0 alone stay within the band; or the explanation below when A0 alone moves fo
    // or Q out of it.
    if (c.gbwRequired) return Line("GBW required  %.6g Hz\n", *c.gbwRequired);
    if (analysis::WithinRequiredBand(c.a0Limit)) return "GBW required  none\n";
    // The errors are fractions printed as percents, so an fo error of 0.025 shows as 2.5 %; %%
    // prints a single percent sign.
    std::string out = Line("GBW required  none: the DC gain A0 %.6g alone moves fo by %.3g %%, Q by %.3g %%\n",
                           c.openLoopGain, 100 * c.a0Limit.fo, 100 * c.a0Limit.Q);
    out += c.a0Required ? Line("              (infinite GBW); within 1 %% needs A0 above %.6g\n", *c.a0Required)
                        : std::string("              (infinite GBW)\n");
    return out;
}

}  // namespace

std::string FormatJson(const ResponseReport& report) {
    const analysis::Characteristics& c = report.characteristics;
    std::string out;
    JsonWriter json(out);
    json.BeginObject().Member("form", FormName(report.form));
    json.Key("parts").BeginObject();
    for (const Part part : AllParts) {
        json.Key(PartName(part));
        if (Uses(report.form, part)) {
            json.Number(ValueOf(report.parts, part));
        } else {
            json.Null();
        }
    }
    json.EndObject();
    json.Key("opamp");
    if (report.opamp.ideal) {
        json.Null();
    } else {
        json.BeginObject().Member("gbw", report.opamp.gbw).Member("a0", report.opamp.a0).EndObject();
    }
    json.Key("ideal").BeginObject().Member("fo", c.ideal.fo).Member("Q", c.ideal.Q).Member("H", c.ideal.H).EndObject();
    json.Key("poles").BeginObject().Member("fo", c.poles.fo).Member("Q", c.poles.Q).EndObject();
    json.Member("f_3db", c.f3db);
    json.Key("peak");
    if (c.peak) {
        json.BeginObject().Member("f", c.peak->f).Member("gain_db", c.peak->gain_db).EndObject();
    } else {
        json.Null();
    }
    json.Member("gbw_required", c.gbwRequired);
    json.Key("a0_limit").BeginObject().Member("fo_error", c.a0Limit.fo).Member("q_error", c.a0Limit.Q).EndObject();
    json.Key("sweep").BeginObject();
    Column(json, "f_hz", report.sweep, &analysis::SweepPoint::f_hz);
    Column(json, "gain_db", report.sweep, &analysis::SweepPoint::gain_db);
    Column(json, "phase_deg", report.sweep, &analysis::SweepPoint::phase_deg);
    Column(json, "group_delay_s", report.sweep, &analysis::SweepPoint::group_delay_s);
    json.EndObject().EndObject();
    out.push_back('\n');
    return out;
}

std::string FormatSummary(const ResponseReport& report) {
    const analysis::Characteristics& c = report.characteristics;
    std::string out = std::string(FormName(report.form)) + " ";
    // The parts follow in ReportOrder, each as " name=value" after the form name.
    for (const Part part : ReportOrder(report.form)) {
        out += Line(" %s=%.6g", PartName(part).data(), ValueOf(report.parts, part));
    }
    out += '\n';
    out += report.opamp.ideal ? std::string("op-amp        ideal\n")
                              : Line("op-amp        single pole, GBW %.6g Hz, A0 %.6g\n", report.opamp.gbw, report.opamp.a0);
    out += Line("ideal         fo %.6g Hz  Q %.6g  H %.6g\n", c.ideal.fo, c.ideal.Q, c.ideal.H);
    out += Line("poles         fo %.6g Hz  Q %.6g\n", c.poles.fo, c.poles.Q);
    out += c.f3db ? Line("f_3db         %.6g Hz\n", *c.f3db) : std::string("f_3db         none\n");
    out += c.peak ? Line("peak          %.6g dB at %.6g Hz\n", c.peak->gain_db, c.peak->f) : std::string("peak          none\n");
    out += GbwRequiredLines(c);
    return out;
}

bool IsFinite(const ResponseReport& report) {
    const analysis::Characteristics& c = report.characteristics;
    const auto finite = [](std::initializer_list<double> values) {
        for (const double v : values) {
            if (!std::isfinite(v)) return false;
        }
        return true;
    };
    // Optional values are checked only when present, since an absent one prints as none or null.
    if (!finite({c.ideal.fo, c.ideal.Q, c.ideal.H, c.poles.fo, c.poles.Q})) return false;
    if (c.f3db && !finite({*c.f3db})) return false;
    if (c.peak && !finite({c.peak->f, c.peak->gain_db})) return false;
    if (c.gbwRequired && !finite({*c.gbwRequired})) return false;
    if (!finite({c.a0Limit.fo, c.a0Limit.Q})) return false;
    // a0Required is checked only without a gbwRequired, the only case in which GbwRequiredLines
    // can print it; FormatJson never prints it.
    if (!c.gbwRequired && c.a0Required && !finite({*c.a0Required})) return false;
    // One non-finite sweep value fails the whole report.
    for (const analysis::SweepPoint& p : report.sweep) {
        if (!finite({p.f_hz, p.gain_db, p.phase_deg, p.group_delay_s})) return false;
    }
    return true;
}

}  // namespace velmora::cli
