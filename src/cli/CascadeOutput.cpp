#include "cli/CascadeOutput.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "analysis/cascade/StageTopology.h"
#include "cli/AppendFormat.h"
#include "cli/CascadeChoices.h"
#include "cli/JsonWriter.h"
#include "cli/TableNumber.h"
#include "filter/FormParts.h"

namespace velmora::cli {

namespace {

using cascade::ChainPoint;
using cascade::SectionKind;
using cascade::Stage;

bool FirstOrder(const Stage& s) { return s.kind == SectionKind::FirstOrder; }

void WriteSecondOrder(JsonWriter& json, const Stage& s, const SecondOrder& x) {
    json.BeginObject().Member("f0", x.fo).Key("Q");
    if (FirstOrder(s)) {
        json.Null();
    } else {
        json.Number(x.Q);
    }
    json.Member("H", x.H).EndObject();
}

void WriteStage(JsonWriter& json, const Stage& s, double peakGainDb) {
    json.BeginObject().Member("kind", FirstOrder(s) ? "first" : "mfb");
    json.Key("target");
    WriteSecondOrder(json, s, s.target);
    json.Key("parts").BeginObject();
    for (const Part part : cascade::StageParts(s)) json.Member(PartName(part), ValueOf(s.parts, part));
    json.EndObject();
    json.Key("achieved");
    WriteSecondOrder(json, s, s.achieved);
    json.Member("error", s.error).Member("peak_gain_db", peakGainDb).EndObject();
}

void Column(JsonWriter& json, std::string_view key, const std::vector<ChainPoint>& sweep, double ChainPoint::*member) {
    json.Key(key).BeginArray();
    for (const ChainPoint& point : sweep) json.Number(point.*member);
    json.EndArray();
}

// A number inside a sentence: TableNumber without its padding.
std::string Inline(double value) {
    const std::string text = TableNumber(value);
    return text.substr(text.find_first_not_of(' '));
}

// What fc means where the type leaves a choice.
std::string Qualifier(const cascade::Approximation& a) {
    using cascade::ApproximationType;
    char text[96];
    switch (a.type) {
    case ApproximationType::Bessel:
        return a.besselNorm == cascade::BesselNorm::Magnitude ? " (fc at -3.0103 dB)"
               : a.besselNorm == cascade::BesselNorm::Delay   ? " (group delay 1/(2*pi*fc) at DC)"
                                                              : " (fc on the Butterworth asymptote)";
    case ApproximationType::Chebyshev:
        std::snprintf(text, sizeof text, " (ripple %.6g dB, fc %s)", a.rippleDb,
                      a.chebyshevCutoff == cascade::ChebyshevCutoff::RippleEdge ? "at the ripple band's edge" : "at -3.0103 dB");
        return text;
    case ApproximationType::Butterworth:
    case ApproximationType::LinkwitzRiley:
        break;
    }
    return {};
}

void AppendHeader(std::string& out, const CascadeReport& r) {
    const cascade::CascadeDesign& d = r.design;
    AppendFormat(out, "%s %s%s, order %d, fc %s, gain %s: %zu inverting stages, sign %+d\n",
                 cascade::TypeName(d.approximation.type), FormWords(d.form).data(), Qualifier(d.approximation).c_str(),
                 d.approximation.order, Inline(d.fc).c_str(), Inline(d.gain).c_str(), d.stages.size(), d.sign);
    if (r.searched) {
        AppendFormat(out, "parts searched for each stage from E%d resistors and E%d capacitors, Zref %s\n", d.seriesR,
                     d.seriesC, Inline(r.zref).c_str());
    } else {
        AppendFormat(out, "parts as the design command rounds them, E%d resistors and E%d capacitors, Zref %s\n",
                     d.seriesR, d.seriesC, Inline(r.zref).c_str());
    }
    if (r.opamp.ideal) {
        out += "op-amp ideal\n";
    } else {
        AppendFormat(out, "op-amp single pole, GBW %.6g Hz, A0 %.6g\n", r.opamp.gbw, r.opamp.a0);
    }
}

void AppendSecondOrder(std::string& out, const Stage& s, const SecondOrder& x) {
    AppendFormat(out, " %8s %8s %8s", TableNumber(x.fo).c_str(), FirstOrder(s) ? "-" : TableNumber(x.Q).c_str(),
                 TableNumber(x.H).c_str());
}

void AppendStages(std::string& out, const CascadeReport& r) {
    const std::vector<Stage>& stages = r.design.stages;
    AppendFormat(out, "\n%-12s%-28s%s\n", "", "target", "achieved");
    AppendFormat(out, "%-5s %-5s %8s %8s %8s  %8s %8s %8s %8s %9s\n", "stage", "kind", "f0", "Q", "H", "f0", "Q", "H", "err",
                 "peak dB");
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const Stage& s = stages[i];
        AppendFormat(out, "%-5zu %-5s", i + 1, FirstOrder(s) ? "first" : "MFB");
        AppendSecondOrder(out, s, s.target);
        out += ' ';
        AppendSecondOrder(out, s, s.achieved);
        AppendFormat(out, " %6.2f %% %9.3f\n", 100 * s.error, r.analysis.stagePeakGainDb[i]);
    }
    out += "\nstage parts\n";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        AppendFormat(out, "%-5zu", i + 1);
        for (const Part part : cascade::StageParts(stages[i])) {
            AppendFormat(out, " %s %8s", PartName(part).data(), TableNumber(ValueOf(stages[i].parts, part)).c_str());
        }
        out += '\n';
    }
}

}  // namespace

std::string FormatCascadeJson(const CascadeReport& r) {
    const cascade::CascadeDesign& d = r.design;
    std::string out;
    JsonWriter json(out);
    json.BeginObject()
        .Member("form", FormName(d.form))
        .Member("type", WordOf(TypeChoices, d.approximation.type))
        .Member("order", d.approximation.order)
        .Member("fc", d.fc)
        .Member("ripple_db", d.approximation.type == cascade::ApproximationType::Chebyshev
                                 ? std::optional(d.approximation.rippleDb)
                                 : std::nullopt)
        .Member("gain", d.gain)
        .Member("sign", d.sign);
    if (d.bands) {
        const cascade::BandLimits& spec = d.bands->bands;
        json.Key("spec")
            .BeginObject()
            .Member("fp", spec.fp)
            .Member("ap", spec.ap)
            .Member("fs", spec.fs)
            .Member("as", spec.as)
            .Member("attenuation_at_fs_db", d.bands->attenuationAtFsDb)
            .EndObject();
    }
    json.Key("stages").BeginArray();
    for (std::size_t i = 0; i < d.stages.size(); ++i) WriteStage(json, d.stages[i], r.analysis.stagePeakGainDb[i]);
    json.EndArray();
    json.Member("max_deviation_db", r.analysis.maxDeviationDb);
    json.Key("sweep").BeginObject();
    Column(json, "f_hz", r.analysis.sweep, &ChainPoint::f_hz);
    Column(json, "gain_db", r.analysis.sweep, &ChainPoint::gain_db);
    Column(json, "target_gain_db", r.analysis.sweep, &ChainPoint::target_gain_db);
    Column(json, "phase_deg", r.analysis.sweep, &ChainPoint::phase_deg);
    Column(json, "group_delay_s", r.analysis.sweep, &ChainPoint::group_delay_s);
    json.EndObject().EndObject();
    out.push_back('\n');
    return out;
}

std::string FormatCascadeTable(const CascadeReport& r) {
    const cascade::CascadeDesign& d = r.design;
    std::string out;
    AppendHeader(out, r);
    AppendStages(out, r);
    out += '\n';
    if (d.bands) {
        const cascade::BandLimits& spec = d.bands->bands;
        AppendFormat(out, "band limits    fp %s ap %.6g dB, fs %s as %.6g dB: order %d, the lowest that meets it, reaches %.4g dB at fs\n",
                     Inline(spec.fp).c_str(), spec.ap, Inline(spec.fs).c_str(), spec.as, d.approximation.order,
                     d.bands->attenuationAtFsDb);
    }
    AppendFormat(out, "deviation      at most %.4g dB from the target over the pass band (%s fc)\n",
                 r.analysis.maxDeviationDb, d.form == FilterForm::LowPass ? "up to" : "from");
    return out;
}

bool IsFinite(const CascadeReport& r) {
    const auto finite = [](std::initializer_list<double> values) {
        for (const double v : values) {
            if (!std::isfinite(v)) return false;
        }
        return true;
    };
    const cascade::CascadeDesign& d = r.design;
    if (!finite({d.fc, d.gain, r.analysis.maxDeviationDb})) return false;
    if (d.bands && !finite({d.bands->attenuationAtFsDb})) return false;
    for (const Stage& s : d.stages) {
        if (!finite({s.target.fo, s.target.Q, s.target.H, s.achieved.fo, s.achieved.Q, s.achieved.H, s.error})) return false;
        for (const Part part : cascade::StageParts(s)) {
            if (!finite({ValueOf(s.parts, part)})) return false;
        }
    }
    for (const double peak : r.analysis.stagePeakGainDb) {
        if (!finite({peak})) return false;
    }
    return r.analysis.nonFinitePoints == 0;
}

}  // namespace velmora::cli
