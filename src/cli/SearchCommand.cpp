#include "cli/SearchCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "analysis/StandardValueSearch.h"
#include "cli/AppendFormat.h"
#include "cli/JsonWriter.h"
#include "cli/TableNumber.h"
#include "cli/ValueOptions.h"
#include "commands/MainView.h"
#include "filter/FormParts.h"
#include "notation/NumberText.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

using analysis::SearchHit;

constexpr std::string_view Synopsis =
    "  velmora-cli search [--lpf|--hpf] [--fo T --q T --h T --zref T --er T --ec T] [--top N]\n"
    "                     [--r-min T --r-max T --c-min T --c-max T] [--r-within F] [--json]\n";

std::string Eng(double value) { return ToUtf8(FieldText(value)); }

std::string Trimmed(std::string text) { return text.erase(0, text.find_first_not_of(' ')); }

// A limit or a default of the search as the help and the messages write it: engineering
// notation without trailing zeros within the prefixes' range ("1m", "10M", "1"), the shortest
// text beyond it ("1e-18").
std::string LimitText(double value) {
    const std::string text = Trimmed(TableNumber(value));
    const std::size_t digitsEnd = text.find_last_of("0123456789") + 1;
    std::string digits = text.substr(0, digitsEnd);
    if (digits.find('.') != std::string::npos) {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.back() == '.') digits.pop_back();
    }
    return digits + text.substr(digitsEnd);
}

// "3, 6, 12, 24, 48, 96 or 192"
std::string SeriesText() {
    std::string text;
    for (std::size_t i = 0; i < analysis::SearchableSeries.size(); ++i) {
        if (i > 0) text += i + 1 == analysis::SearchableSeries.size() ? " or " : ", ";
        text += std::to_string(analysis::SearchableSeries[i]);
    }
    return text;
}

std::string HelpText() {
    const auto range = [](const analysis::ValueRange& r) { return LimitText(r.min) + " to " + LimitText(r.max); };
    return "\n"
           "search: the best sets of standard values for the design options (the window's initial\n"
           "texts by default: fo 1k, q 1.0, h 1.0, zref 10K, er 24, ec 6), exact over resistors of\n"
           "E-er within --r-min..--r-max (" +
           range(analysis::DefaultResistorRange) +
           ") and capacitors of E-ec within --c-min..--c-max\n"
           "(" +
           range(analysis::DefaultCapacitorRange) +
           "), ranked by the largest of the fo, Q and H errors; series\n" + SeriesText() + "; --top 1 to " +
           std::to_string(analysis::MaxTop) + " (" + std::to_string(analysis::DefaultTop) +
           "). --r-within F keeps the resistors within\n"
           "zref/F ... zref*F as well (F at least 1: 10 keeps them within a decade of zref either way).\n"
           "The design command's result is shown beside the list. --json writes one object with the\n"
           "request, the ranges, the design command's set and the ranked sets. A search stops after\n" +
           std::to_string(analysis::SearchStepBudget) +
           " steps of work (about half a second) and lists the best sets found until then,\n"
           "saying that the list may be incomplete (in JSON: \"complete\": false; \"steps\" is the work\n"
           "done); the exit status stays 0.\n";
}

// The window's initial text of a design field, which the design command starts from too.
std::string InitialText(Field field) { return ToUtf8(InfoOf(field).initialText); }

std::vector<OptionSpec> SearchOptions() {
    std::vector<OptionSpec> options;
    for (const std::string_view flag : {"lpf", "hpf", "json"}) options.push_back({flag, OptionKind::Flag});
    for (const std::string_view key : {"top", "r-min", "r-max", "c-min", "c-max", "r-within"}) {
        options.push_back({key, OptionKind::Value});
    }
    for (const std::string_view key : DesignKeys) options.push_back({key, OptionKind::Value});
    return options;
}

struct SearchRun {
    analysis::SearchSpace space;  // the resistors narrowed by rWithin
    analysis::SearchRequest request;
    std::size_t top = analysis::DefaultTop;
    std::optional<double> rWithin;  // the factor of Zref the resistors keep within
    bool json = false;
};

std::variant<SearchRun, CommandFailure> ReadRun(const Options& options) {
    SearchRun run;
    run.json = options.Flag("json");
    run.request.form = options.Form();

    // A range's bound: the search's default when not given.
    const auto bound = [&](std::string_view key, double fallback) {
        return options.Has(key) ? PositiveValue(options, key, "") : Checked(fallback);
    };
    const std::pair<double*, Checked> values[] = {
        {&run.request.fo, PositiveValue(options, "fo", InitialText(Field::EditFo))},
        {&run.request.Q, PositiveValue(options, "q", InitialText(Field::EditQ))},
        {&run.request.H, PositiveValue(options, "h", InitialText(Field::EditH))},
        {&run.request.zref, PositiveValue(options, "zref", InitialText(Field::EditStdR))},
        {&run.space.rMin, bound("r-min", analysis::DefaultResistorRange.min)},
        {&run.space.rMax, bound("r-max", analysis::DefaultResistorRange.max)},
        {&run.space.cMin, bound("c-min", analysis::DefaultCapacitorRange.min)},
        {&run.space.cMax, bound("c-max", analysis::DefaultCapacitorRange.max)}};
    for (const auto& [target, value] : values) {
        if (const auto* failure = std::get_if<CommandFailure>(&value)) return *failure;
        *target = std::get<double>(value);
    }
    for (const auto& [key, field, target] : {std::tuple{"er", Field::ComboBoxER, &run.space.er},
                                             std::tuple{"ec", Field::ComboBoxEC, &run.space.ec}}) {
        const std::string text = options.ValueOr(key, InitialText(field));
        if (text == "0" || text == "∞") {
            return UsageFailure(std::string("--") + key + " 0 (no rounding) leaves nothing to search");
        }
        int n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error != std::errc() || end != text.data() + text.size() ||
            std::find(analysis::SearchableSeries.begin(), analysis::SearchableSeries.end(), n) ==
                analysis::SearchableSeries.end()) {
            return UsageFailure(std::string("--") + key + " \"" + text + "\" must be " + SeriesText());
        }
        *target = n;
    }
    // The search's own limits, named by option.
    for (const auto& [lo, hi, loKey, hiKey, limits] :
         {std::tuple{run.space.rMin, run.space.rMax, "r-min", "r-max", analysis::ResistorLimits},
          std::tuple{run.space.cMin, run.space.cMax, "c-min", "c-max", analysis::CapacitorLimits}}) {
        const std::string range = std::string("--") + loKey + " ... --" + hiKey;
        if (lo > hi) return UsageFailure(std::string("--") + loKey + " is above --" + hiKey);
        if (lo < limits.min || hi > limits.max) {
            return UsageFailure(range + " must lie within " + LimitText(limits.min) + " ... " + LimitText(limits.max));
        }
        if (hi > lo * std::pow(10.0, analysis::MaxRangeDecades) * (1 + 1e-9)) {
            return UsageFailure(range + " spans more than " + std::to_string(analysis::MaxRangeDecades) + " decades");
        }
    }
    if (options.Has("r-within")) {
        const std::string text = options.ValueOr("r-within", "");
        const Checked factor = EngineeringValue(options, "r-within", "");
        if (const auto* failure = std::get_if<CommandFailure>(&factor)) return *failure;
        if (!(std::get<double>(factor) >= analysis::MinZrefFactor)) {
            return UsageFailure("--r-within \"" + text + "\" must be at least " + LimitText(analysis::MinZrefFactor));
        }
        run.rWithin = std::get<double>(factor);
        try {
            run.space = analysis::ResistorsNearZref(run.space, run.request.zref, *run.rWithin);
        } catch (const analysis::SearchError&) {
            return UsageFailure("--r-within \"" + text + "\" keeps no resistor of --r-min ... --r-max: zref/F ... zref*F is " +
                                Trimmed(TableNumber(run.request.zref / *run.rWithin)) + " ... " +
                                Trimmed(TableNumber(run.request.zref * *run.rWithin)));
        }
    }
    const auto top = Count(options, "top", analysis::DefaultTop, 1, analysis::MaxTop);
    if (const auto* failure = std::get_if<CommandFailure>(&top)) return *failure;
    run.top = std::get<std::uint64_t>(top);
    return run;
}


void WriteHit(JsonWriter& json, FilterForm form, const SearchHit& hit) {
    json.Key("parts");
    WriteParts(json, form, hit.parts);
    json.Member("fo", hit.achieved.fo).Member("Q", hit.achieved.Q).Member("H", hit.achieved.H).Member("err", hit.err);
}

std::string JsonText(const SearchRun& run, const analysis::SearchResult& result,
                     const std::optional<SearchHit>& design) {
    const FilterForm form = run.request.form;
    std::string out;
    JsonWriter json(out, JsonWriter::Numbers::Decimal);
    json.BeginObject().Member("form", FormName(form));
    json.Key("request")
        .BeginObject()
        .Member("fo", run.request.fo)
        .Member("Q", run.request.Q)
        .Member("H", run.request.H)
        .Member("zref", run.request.zref)
        .EndObject();
    json.Member("er", run.space.er).Member("ec", run.space.ec);
    json.Key("ranges")
        .BeginObject()
        .Member("r_min", run.space.rMin)
        .Member("r_max", run.space.rMax)
        .Member("c_min", run.space.cMin)
        .Member("c_max", run.space.cMax);
    if (run.rWithin) json.Member("r_within", *run.rWithin);
    json.EndObject();
    json.Member("evaluated", result.evaluated).Member("faulted", result.faulted);
    json.Member("steps", result.steps).Key("complete").Bool(result.complete);
    json.Key("design");
    if (design) {
        json.BeginObject();
        WriteHit(json, form, *design);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("results").BeginArray();
    for (std::size_t i = 0; i < result.hits.size(); ++i) {
        const SearchHit& hit = result.hits[i];
        json.BeginObject().Member("rank", std::uint64_t{i + 1});
        WriteHit(json, form, hit);
        json.Member("err_fo", hit.errFo).Member("err_q", hit.errQ).Member("err_h", hit.errH).EndObject();
    }
    json.EndArray().EndObject();
    out.push_back('\n');
    return out;
}

void AppendRow(std::string& out, const std::string& label, FilterForm form, const SearchHit& hit) {
    AppendFormat(out, "%-6s", label.c_str());
    for (const Part p : FormParts(form)) AppendFormat(out, " %8s", Eng(ValueOf(hit.parts, p)).c_str());
    AppendFormat(out, " %8s %8s %8s %6.2f %% %6.2f %% %6.2f %% %6.2f %%\n", Eng(hit.achieved.fo).c_str(),
                 Eng(hit.achieved.Q).c_str(), Eng(hit.achieved.H).c_str(), 100 * hit.err, 100 * hit.errFo, 100 * hit.errQ,
                 100 * hit.errH);
}

std::string TableText(const SearchRun& run, const analysis::SearchResult& result, const std::optional<SearchHit>& design) {
    const FilterForm form = run.request.form;
    std::string out;
    AppendFormat(out, "%s search: fo %s, Q %s, H %s, Zref %s\n", form == FilterForm::LowPass ? "Low-pass" : "High-pass",
                 TableNumber(run.request.fo).c_str(), TableNumber(run.request.Q).c_str(),
                 TableNumber(run.request.H).c_str(), TableNumber(run.request.zref).c_str());
    const std::string near = run.rWithin ? " (zref/" + ShortestText(*run.rWithin) + " ... zref*" +
                                               ShortestText(*run.rWithin) + ")"
                                         : "";
    AppendFormat(out, "R from E%d within %s ... %s%s, C from E%d within %s ... %s; %llu sets analysed\n\n", run.space.er,
                 TableNumber(run.space.rMin).c_str(), TableNumber(run.space.rMax).c_str(), near.c_str(), run.space.ec,
                 TableNumber(run.space.cMin).c_str(), TableNumber(run.space.cMax).c_str(),
                 static_cast<unsigned long long>(result.evaluated));
    AppendFormat(out, "%-6s", "rank");
    for (const Part p : FormParts(form)) AppendFormat(out, " %8s", PartName(p).data());
    AppendFormat(out, " %8s %8s %8s %8s %8s %8s %8s\n", "fo", "Q", "H", "err", "fo err", "Q err", "H err");
    if (design) AppendRow(out, "design", form, *design);
    for (std::size_t i = 0; i < result.hits.size(); ++i) AppendRow(out, std::to_string(i + 1), form, result.hits[i]);
    if (result.hits.empty()) {
        out += result.complete ? "no set within 100 % of the request\n"
                               : "no set within 100 % of the request found before the search stopped\n";
    }
    if (!result.complete) {
        AppendFormat(out, "the search stopped at its limit of %llu steps of work: better sets than those listed may exist\n",
                     static_cast<unsigned long long>(analysis::SearchStepBudget));
    }
    if (result.faulted > 0) {
        AppendFormat(out, "%llu sets left out after an arithmetic fault\n", static_cast<unsigned long long>(result.faulted));
    }
    return out;
}

CommandResult Run(const Options& options, const Streams&) {
    const auto read = ReadRun(options);
    if (const auto* failure = std::get_if<CommandFailure>(&read)) return {{}, *failure};
    const SearchRun& run = std::get<SearchRun>(read);
    analysis::SearchResult result;
    try {
        const analysis::StandardValueSearch search(run.space);
        result = search.Find(run.request, run.top);
    } catch (const analysis::SearchError& error) {
        return {{}, UsageFailure(error.what())};
    }
    std::optional<SearchHit> design;
    const DesignOutcome designed = RunDesign(options, run.request.form);
    if (designed.parts) {
        try {
            design = analysis::AssessParts(run.request, *designed.parts);
        } catch (const ArithmeticFault&) {
            // parts the design's own analysis accepted; a fault here leaves "design" null
        }
    }
    return {run.json ? JsonText(run, result, design) : TableText(run, result, design), {}};
}

}  // namespace

const Command& SearchCommand() {
    static const std::vector<OptionSpec> options = SearchOptions();
    static const std::string help = HelpText();
    static const Command command{"search", "the best sets of standard values for fo, Q and H", Synopsis, help,
                                 UsageGroup::ToleranceSearch, FailureVoice::Program, options, {}, nullptr, Run};
    return command;
}

}  // namespace velmora::cli
