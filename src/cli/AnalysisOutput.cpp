#include "cli/AnalysisOutput.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "analysis/CircuitTopology.h"

namespace velmora::cli {

namespace {

using analysis::Part;

constexpr std::array<Part, 6> AllParts = {Part::R1, Part::R2, Part::R3, Part::C1, Part::C2, Part::C3};

bool Uses(FilterForm form, Part part) {
    for (const analysis::Branch& b : analysis::Topology(form)) {
        if (b.part == part) return true;
    }
    return false;
}

void AppendNumber(std::string& out, double value) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendOptional(std::string& out, const std::optional<double>& value) {
    if (value) {
        AppendNumber(out, *value);
    } else {
        out += "null";
    }
}

// "key":value pairs of one object, with commas between them.
class JsonObject {
public:
    explicit JsonObject(std::string& out) : out_(out) { out_.push_back('{'); }
    ~JsonObject() { out_.push_back('}'); }
    std::string& Key(std::string_view key) {
        if (!first_) out_.push_back(',');
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\":";
        return out_;
    }

private:
    std::string& out_;
    bool first_ = true;
};

template <class Member>
void AppendColumn(std::string& out, const std::vector<analysis::SweepPoint>& sweep, Member member) {
    out.push_back('[');
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendNumber(out, sweep[i].*member);
    }
    out.push_back(']');
}

std::string Line(const char* format, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// The GBW required, or why there is none: the DC gain alone moves fo or Q out of the band,
// and the A0 it would take.
std::string GbwRequiredLines(const analysis::Characteristics& c) {
    if (c.gbwRequired) return Line("GBW required  %.6g Hz\n", *c.gbwRequired);
    if (analysis::WithinRequiredBand(c.a0Limit)) return "GBW required  none\n";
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
    {
        JsonObject top(out);
        top.Key("form") += report.form == FilterForm::LowPass ? "\"LPF\"" : "\"HPF\"";
        {
            JsonObject parts(top.Key("parts"));
            for (const Part part : AllParts) {
                std::string& o = parts.Key(analysis::PartName(part));
                if (Uses(report.form, part)) {
                    AppendNumber(o, analysis::ValueOf(report.parts, part));
                } else {
                    o += "null";
                }
            }
        }
        if (report.opamp.ideal) {
            top.Key("opamp") += "null";
        } else {
            JsonObject opamp(top.Key("opamp"));
            AppendNumber(opamp.Key("gbw"), report.opamp.gbw);
            AppendNumber(opamp.Key("a0"), report.opamp.a0);
        }
        {
            JsonObject ideal(top.Key("ideal"));
            AppendNumber(ideal.Key("fo"), c.ideal.fo);
            AppendNumber(ideal.Key("Q"), c.ideal.Q);
            AppendNumber(ideal.Key("H"), c.ideal.H);
        }
        {
            JsonObject poles(top.Key("poles"));
            AppendNumber(poles.Key("fo"), c.poles.fo);
            AppendNumber(poles.Key("Q"), c.poles.Q);
        }
        AppendOptional(top.Key("f_3db"), c.f3db);
        if (c.peak) {
            JsonObject peak(top.Key("peak"));
            AppendNumber(peak.Key("f"), c.peak->f);
            AppendNumber(peak.Key("gain_db"), c.peak->gain_db);
        } else {
            top.Key("peak") += "null";
        }
        AppendOptional(top.Key("gbw_required"), c.gbwRequired);
        {
            JsonObject limit(top.Key("a0_limit"));
            AppendNumber(limit.Key("fo_error"), c.a0Limit.fo);
            AppendNumber(limit.Key("q_error"), c.a0Limit.Q);
        }
        {
            JsonObject sweep(top.Key("sweep"));
            AppendColumn(sweep.Key("f_hz"), report.sweep, &analysis::SweepPoint::f_hz);
            AppendColumn(sweep.Key("gain_db"), report.sweep, &analysis::SweepPoint::gain_db);
            AppendColumn(sweep.Key("phase_deg"), report.sweep, &analysis::SweepPoint::phase_deg);
            AppendColumn(sweep.Key("group_delay_s"), report.sweep, &analysis::SweepPoint::group_delay_s);
        }
    }
    out.push_back('\n');
    return out;
}

std::string FormatSummary(const ResponseReport& report) {
    const analysis::Characteristics& c = report.characteristics;
    std::string out = report.form == FilterForm::LowPass ? "LPF " : "HPF ";
    // The form's own order: resistors first in the low-pass form, capacitors in the high-pass.
    const std::array<Part, 5> order = report.form == FilterForm::LowPass
                                          ? std::array{Part::R1, Part::R2, Part::R3, Part::C1, Part::C2}
                                          : std::array{Part::C1, Part::C2, Part::C3, Part::R1, Part::R2};
    for (const Part part : order) {
        out += Line(" %s=%.6g", std::string(analysis::PartName(part)).c_str(), analysis::ValueOf(report.parts, part));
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
    if (!finite({c.ideal.fo, c.ideal.Q, c.ideal.H, c.poles.fo, c.poles.Q})) return false;
    if (c.f3db && !finite({*c.f3db})) return false;
    if (c.peak && !finite({c.peak->f, c.peak->gain_db})) return false;
    if (c.gbwRequired && !finite({*c.gbwRequired})) return false;
    if (!finite({c.a0Limit.fo, c.a0Limit.Q})) return false;
    if (!c.gbwRequired && c.a0Required && !finite({*c.a0Required})) return false;
    for (const analysis::SweepPoint& p : report.sweep) {
        if (!finite({p.f_hz, p.gain_db, p.phase_deg, p.group_delay_s})) return false;
    }
    return true;
}

}  // namespace velmora::cli
