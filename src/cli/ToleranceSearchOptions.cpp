#include "cli/ToleranceSearchOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/PartIndex.h"
#include "analysis/StandardValueSearch.h"
#include "cli/CliRequest.h"
#include "commands/MainView.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

constexpr std::string_view Synopsis =
    "  velmora-cli tolerance [--lpf|--hpf] PARTS [--tol-r P] [--tol-c P] [--dist uniform|normal]\n"
    "                        [--samples N] [--seed N] [--json]\n"
    "  velmora-cli search [--lpf|--hpf] [--fo T --q T --h T --zref T --er T --ec T] [--top N]\n"
    "                     [--r-min T --r-max T --c-min T --c-max T] [--json]\n";

constexpr std::string_view Help =
    "\n"
    "tolerance: sensitivities, the 2^5 corners and a Monte Carlo run of a set of parts. PARTS\n"
    "as for response: the form's five parts, or --design with the design options. Tolerances\n"
    "in percent (\"1\" or \"1%\" is +-1 %), each above 0 and at most 50: R 1, C 5 by default;\n"
    "--dist normal takes tol as 3 sigma; --samples 1 to 10000000 (100000); --seed 0 to\n"
    "2^64-1 (1): the same seed gives the same numbers on every machine.\n"
    "search: the best sets of standard values for the design options (same defaults), exact\n"
    "over resistors of E-er within --r-min..--r-max (100 to 10M) and capacitors of E-ec within\n"
    "--c-min..--c-max (100p to 10u), ranked by the largest of the fo, Q and H errors; series\n"
    "3, 6, 12, 24, 48, 96 or 192; --top 1 to 1000 (10). The design command's result is shown\n"
    "beside the list.";

CommandFailure Usage(std::string why) { return {ExitUsageStatus, std::move(why)}; }

std::string Text(const OptionValues& options, std::string_view key, std::string_view fallback) {
    const auto found = options.values.find(std::string(key));
    return found == options.values.end() ? std::string(fallback) : found->second;
}

std::string Quoted(std::string_view key, const std::string& text) { return "--" + std::string(key) + " \"" + text + "\""; }

}  // namespace

std::string ToleranceSearchUsage() { return "Usage:\n" + std::string(Synopsis); }

std::string ToleranceSearchHelp() {
    return "\nTolerance and the best standard values:\n" + std::string(Synopsis) + std::string(Help) +
           " A search stops after " + std::to_string(analysis::SearchStepBudget) +
           " steps of work (about half a second) and\n"
           "lists the best sets found until then, saying that the list may be incomplete (in JSON:\n"
           "\"complete\": false; \"steps\" is the work done); the exit status stays 0.\n";
}

std::variant<OptionValues, CommandFailure> ReadOptions(const std::vector<std::string>& args,
                                                       const std::set<std::string_view>& flags,
                                                       const std::set<std::string_view>& valued) {
    OptionValues options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) return Usage("unexpected argument: " + arg);
        const std::size_t equals = arg.find('=');
        const std::string key = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (flags.count(key) != 0 && equals == std::string::npos) {
            options.flags.insert(key);
            continue;
        }
        if (valued.count(key) == 0) return Usage("unknown option for " + args[0] + ": --" + key);
        if (equals != std::string::npos) {
            options.values[key] = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            options.values[key] = args[++i];
        } else {
            return Usage("--" + key + " needs a value");
        }
    }
    return options;
}

Checked EngineeringValue(const OptionValues& options, std::string_view key, std::string_view fallback) {
    const std::string text = Text(options, key, fallback);
    const double value = ParseEng(FromUtf8(text));
    if (!std::isfinite(value)) return Usage(Quoted(key, text) + " is not a number");
    return value;
}

Checked PositiveValue(const OptionValues& options, std::string_view key, std::string_view fallback) {
    const Checked value = EngineeringValue(options, key, fallback);
    if (const double* v = std::get_if<double>(&value); v && !(*v > 0)) {
        return Usage(Quoted(key, Text(options, key, fallback)) + " must be greater than 0");
    }
    return value;
}

Checked Percent(const OptionValues& options, std::string_view key, double fallback, double limit) {
    if (!options.Has(key)) return fallback / 100;
    std::string text = Text(options, key, "");
    std::string_view digits = text;
    if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !(value > 0 && value <= limit)) {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%g", limit);
        return Usage(Quoted(key, text) + " must be a percentage above 0 and at most " + bound);
    }
    return value / 100;
}

std::variant<std::uint64_t, CommandFailure> Count(const OptionValues& options, std::string_view key,
                                                  std::uint64_t fallback, std::uint64_t lo, std::uint64_t hi) {
    if (!options.Has(key)) return fallback;
    const std::string text = Text(options, key, "");
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
        return Usage(Quoted(key, text) + " must be a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi));
    }
    return value;
}

FilterForm FormOf(const std::vector<std::string>& args) {
    FilterForm form = FilterForm::LowPass;
    for (const std::string& arg : args) {
        if (arg == "--lpf") form = FilterForm::LowPass;
        if (arg == "--hpf") form = FilterForm::HighPass;
    }
    return form;
}

std::string_view FormName(FilterForm form) { return form == FilterForm::LowPass ? "LPF" : "HPF"; }

nlohmann::ordered_json PartsJson(FilterForm form, const FilterParts& parts) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    const auto& used = analysis::FormParts(form);
    for (std::size_t i = 0; i < analysis::PartCount; ++i) {
        const auto p = static_cast<analysis::Part>(i);
        const std::string name(analysis::PartName(p));
        if (std::find(used.begin(), used.end(), p) == used.end()) {
            json[name] = nullptr;
        } else {
            json[name] = analysis::PartValue(parts, p);
        }
    }
    return json;
}

DesignOutcome RunDesign(const OptionValues& options, FilterForm form) {
    CliRequest request;
    request.command = CliCommand::Design;
    request.lpf = form == FilterForm::LowPass;
    for (const std::string_view key : DesignOptions) {
        const auto found = options.values.find(std::string(key));
        if (found != options.values.end()) request.typed.emplace_back(*FieldForKey(key), FromUtf8(found->second));
    }
    const CliResult result = RunRequest(request);
    DesignOutcome outcome;
    if (result.outcome != CommandOutcome::Ok) {
        outcome.failure = {result.outcome == CommandOutcome::Warning ? ExitWarningStatus : ExitFaultStatus,
                           ToUtf8(result.message)};
        return outcome;
    }
    const auto& v = result.values;
    outcome.parts = FilterParts{v[0].value_or(0), v[1].value_or(0), v[2].value_or(0),
                                v[3].value_or(0), v[4].value_or(0), v[5].value_or(0)};
    outcome.result = SecondOrder{*v[6], *v[7], *v[8]};
    return outcome;
}

std::variant<FilterParts, CommandFailure> PartsFromOptions(const OptionValues& options, FilterForm form) {
    const bool lpf = form == FilterForm::LowPass;
    const std::string_view unused = lpf ? "c3" : "r3";
    if (options.flags.count("design") != 0) {
        for (const std::string_view key : PartOptions) {
            if (options.Has(key)) return Usage("--design and --" + std::string(key) + " exclude each other");
        }
        const DesignOutcome design = RunDesign(options, form);
        if (!design.parts) return design.failure;
        return *design.parts;
    }
    for (const std::string_view key : DesignOptions) {
        if (options.Has(key)) return Usage("--" + std::string(key) + " needs --design");
    }
    if (options.Has(unused)) {
        return Usage("--" + std::string(unused) + " is not a part of the " + (lpf ? "low-pass" : "high-pass") + " form");
    }
    double values[6] = {0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string_view key = PartOptions[i];
        if (key == unused) continue;
        if (!options.Has(key)) return Usage("--" + std::string(key) + " is missing (or give --design)");
        const Checked value = PositiveValue(options, key, "");
        if (const auto* failure = std::get_if<CommandFailure>(&value)) return *failure;
        values[i] = std::get<double>(value);
    }
    return FilterParts{values[0], values[1], values[2], values[3], values[4], values[5]};
}

}  // namespace velmora::cli
