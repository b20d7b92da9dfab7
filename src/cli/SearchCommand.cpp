#include "cli/SearchCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <nlohmann/json.hpp>

#include "analysis/PartIndex.h"
#include "analysis/StandardValueSearch.h"
#include "cli/AppendFormat.h"
#include "cli/ToleranceSearchOptions.h"
#include "notation/FormatEng.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

using analysis::SearchHit;
using Json = nlohmann::ordered_json;

// The window's initial texts, which the design command starts from too.
constexpr std::string_view InitialFo = "1k", InitialQ = "1.0", InitialH = "1.0", InitialZref = "10K";
constexpr std::string_view InitialER = "24", InitialEC = "6";

struct SearchRun {
    analysis::SearchSpace space;
    analysis::SearchRequest request;
    std::size_t top = 10;
    bool json = false;
    OptionValues options;
};

std::variant<SearchRun, CommandFailure> ReadRun(const std::vector<std::string>& args) {
    std::set<std::string_view> valued = {"top", "r-min", "r-max", "c-min", "c-max"};
    for (const auto key : DesignOptions) valued.insert(key);
    const auto read = ReadOptions(args, {"lpf", "hpf", "json"}, valued);
    if (const auto* failure = std::get_if<CommandFailure>(&read)) return *failure;
    SearchRun run;
    run.options = std::get<OptionValues>(read);
    const OptionValues& options = run.options;
    run.json = options.flags.count("json") != 0;
    run.request.form = FormOf(args);

    const std::pair<double*, Checked> values[] = {
        {&run.request.fo, PositiveValue(options, "fo", InitialFo)},
        {&run.request.Q, PositiveValue(options, "q", InitialQ)},
        {&run.request.H, PositiveValue(options, "h", InitialH)},
        {&run.request.zref, PositiveValue(options, "zref", InitialZref)},
        {&run.space.rMin, PositiveValue(options, "r-min", "100")},
        {&run.space.rMax, PositiveValue(options, "r-max", "10M")},
        {&run.space.cMin, PositiveValue(options, "c-min", "100p")},
        {&run.space.cMax, PositiveValue(options, "c-max", "10u")}};
    for (const auto& [target, value] : values) {
        if (const auto* failure = std::get_if<CommandFailure>(&value)) return *failure;
        *target = std::get<double>(value);
    }
    for (const auto& [key, fallback, target] : {std::tuple{"er", InitialER, &run.space.er},
                                                std::tuple{"ec", InitialEC, &run.space.ec}}) {
        const std::string text = options.Has(key) ? options.values.at(key) : std::string(fallback);
        if (text == "0" || text == "∞") {
            return CommandFailure{ExitUsageStatus, std::string("--") + key + " 0 (no rounding) leaves nothing to search"};
        }
        int n = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error != std::errc() || end != text.data() + text.size() ||
            (n != 3 && n != 6 && n != 12 && n != 24 && n != 48 && n != 96 && n != 192)) {
            return CommandFailure{ExitUsageStatus,
                                  std::string("--") + key + " \"" + text + "\" must be 3, 6, 12, 24, 48, 96 or 192"};
        }
        *target = n;
    }
    // The search's own limits, named by option.
    for (const auto& [lo, hi, loKey, hiKey, floor, ceiling, limits] :
         {std::tuple{run.space.rMin, run.space.rMax, "r-min", "r-max", 1e-3, 1e12, "1m ... 1T"},
          std::tuple{run.space.cMin, run.space.cMax, "c-min", "c-max", 1e-18, 1.0, "1e-18 ... 1"}}) {
        const std::string range = std::string("--") + loKey + " ... --" + hiKey;
        if (lo > hi) return CommandFailure{ExitUsageStatus, std::string("--") + loKey + " is above --" + hiKey};
        if (lo < floor || hi > ceiling) return CommandFailure{ExitUsageStatus, range + " must lie within " + limits};
        if (hi > lo * 1e8 * (1 + 1e-9)) return CommandFailure{ExitUsageStatus, range + " spans more than 8 decades"};
    }
    const auto top = Count(options, "top", 10, 1, 1000);
    if (const auto* failure = std::get_if<CommandFailure>(&top)) return *failure;
    run.top = std::get<std::uint64_t>(top);
    return run;
}


std::string Eng(double value) { return ToUtf8(FormatEng(value, 8, 3)); }

// The shortest decimal text that reads back as the same double: "1e+308", "1e-300".
std::string ShortestText(double value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// A number of the table's header lines: engineering notation within the prefixes' range,
// 1p up to 1000T, where it keeps the value's leading digits; the shortest text beyond it,
// where engineering notation would show "0.000p" or hundreds of digits.
std::string HeaderNumber(double value) {
    const double magnitude = std::fabs(value);
    return magnitude >= PrefixDivisors.front() && magnitude < PrefixDivisors.back() ? Eng(value) : ShortestText(value);
}

std::string JsonText(const SearchRun& run, const analysis::SearchResult& result,
                     const std::optional<SearchHit>& design) {
    Json json;
    json["form"] = FormName(run.request.form);
    json["request"] = {{"fo", run.request.fo}, {"Q", run.request.Q}, {"H", run.request.H}, {"zref", run.request.zref}};
    json["er"] = run.space.er;
    json["ec"] = run.space.ec;
    json["ranges"] = {{"r_min", run.space.rMin}, {"r_max", run.space.rMax}, {"c_min", run.space.cMin},
                      {"c_max", run.space.cMax}};
    json["evaluated"] = result.evaluated;
    json["faulted"] = result.faulted;
    json["steps"] = result.steps;
    json["complete"] = result.complete;
    if (design) {
        json["design"] = {{"parts", PartsJson(run.request.form, design->parts)},
                          {"fo", design->achieved.fo},
                          {"Q", design->achieved.Q},
                          {"H", design->achieved.H},
                          {"err", design->err}};
    } else {
        json["design"] = nullptr;
    }
    Json results = Json::array();
    for (std::size_t i = 0; i < result.hits.size(); ++i) {
        const SearchHit& hit = result.hits[i];
        results.push_back({{"rank", i + 1},
                           {"parts", PartsJson(run.request.form, hit.parts)},
                           {"fo", hit.achieved.fo},
                           {"Q", hit.achieved.Q},
                           {"H", hit.achieved.H},
                           {"err", hit.err},
                           {"err_fo", hit.errFo},
                           {"err_q", hit.errQ},
                           {"err_h", hit.errH}});
    }
    json["results"] = results;
    return json.dump() + "\n";
}

void AppendRow(std::string& out, const std::string& label, FilterForm form, const SearchHit& hit) {
    AppendFormat(out, "%-6s", label.c_str());
    for (const analysis::Part p : analysis::FormParts(form)) AppendFormat(out, " %8s", Eng(analysis::PartValue(hit.parts, p)).c_str());
    AppendFormat(out, " %8s %8s %8s %6.2f %% %6.2f %% %6.2f %% %6.2f %%\n", Eng(hit.achieved.fo).c_str(),
                 Eng(hit.achieved.Q).c_str(), Eng(hit.achieved.H).c_str(), 100 * hit.err, 100 * hit.errFo, 100 * hit.errQ,
                 100 * hit.errH);
}

std::string TableText(const SearchRun& run, const analysis::SearchResult& result, const std::optional<SearchHit>& design) {
    const FilterForm form = run.request.form;
    std::string out;
    AppendFormat(out, "%s search: fo %s, Q %s, H %s, Zref %s\n", form == FilterForm::LowPass ? "Low-pass" : "High-pass",
                 HeaderNumber(run.request.fo).c_str(), HeaderNumber(run.request.Q).c_str(),
                 HeaderNumber(run.request.H).c_str(), HeaderNumber(run.request.zref).c_str());
    AppendFormat(out, "R from E%d within %s ... %s, C from E%d within %s ... %s; %llu sets analysed\n\n", run.space.er,
                 HeaderNumber(run.space.rMin).c_str(), HeaderNumber(run.space.rMax).c_str(), run.space.ec,
                 HeaderNumber(run.space.cMin).c_str(), HeaderNumber(run.space.cMax).c_str(),
                 static_cast<unsigned long long>(result.evaluated));
    AppendFormat(out, "%-6s", "rank");
    for (const analysis::Part p : analysis::FormParts(form)) AppendFormat(out, " %8s", analysis::PartName(p).data());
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

}  // namespace

int RunSearchCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const auto read = ReadRun(args);
    if (const auto* failure = std::get_if<CommandFailure>(&read)) {
        err = failure->message;
        return failure->status;
    }
    const SearchRun& run = std::get<SearchRun>(read);
    analysis::SearchResult result;
    try {
        const analysis::StandardValueSearch search(run.space);
        result = search.Find(run.request, run.top);
    } catch (const analysis::SearchError& error) {
        err = error.what();
        return ExitUsageStatus;
    }
    std::optional<SearchHit> design;
    const DesignOutcome designed = RunDesign(run.options, run.request.form);
    if (designed.parts) {
        try {
            design = analysis::AssessParts(run.request, *designed.parts);
        } catch (const ArithmeticFault&) {
            // parts the design's own analysis accepted; a fault here leaves "design" null
        }
    }
    out = run.json ? JsonText(run, result, design) : TableText(run, result, design);
    return 0;
}

}  // namespace velmora::cli
