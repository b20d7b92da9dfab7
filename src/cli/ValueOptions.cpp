#include "cli/ValueOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/CliRequest.h"
#include "commands/DesignReading.h"
#include "filter/FormParts.h"
#include "notation/ParseEng.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

std::string Quoted(std::string_view key, const std::string& text) { return "--" + std::string(key) + " \"" + text + "\""; }

}  // namespace

Checked EngineeringValue(const Options& options, std::string_view key, std::string_view fallback) {
    const std::string text = options.ValueOr(key, fallback);
    const double value = ParseEngExact(FromUtf8(text));
    if (!std::isfinite(value)) return UsageFailure(Quoted(key, text) + " is not a number");
    return value;
}

Checked PositiveValue(const Options& options, std::string_view key, std::string_view fallback) {
    const Checked value = EngineeringValue(options, key, fallback);
    if (const double* v = std::get_if<double>(&value); v && !(*v > 0)) {
        return UsageFailure(Quoted(key, options.ValueOr(key, fallback)) + " must be greater than 0");
    }
    return value;
}

Checked Percent(const Options& options, std::string_view key, double fallback, double limit) {
    if (!options.Has(key)) return fallback / 100;
    const std::string text = options.ValueOr(key, "");
    std::string_view digits = text;
    if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !(value > 0 && value <= limit)) {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%g", limit);
        return UsageFailure(Quoted(key, text) + " must be a percentage above 0 and at most " + bound);
    }
    return value / 100;
}

std::variant<std::uint64_t, CommandFailure> Count(const Options& options, std::string_view key, std::uint64_t fallback,
                                                  std::uint64_t lo, std::uint64_t hi) {
    if (!options.Has(key)) return fallback;
    const std::string text = options.ValueOr(key, "");
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
        return UsageFailure(Quoted(key, text) + " must be a whole number from " + std::to_string(lo) + " to " +
                            std::to_string(hi));
    }
    return value;
}

DesignOutcome RunDesign(const Options& options, FilterForm form) {
    DesignTexts texts;
    for (const std::string_view key : DesignKeys) {
        if (options.Has(key)) *texts.Text(*FieldForKey(key)) = FromUtf8(options.ValueOr(key, ""));
    }
    const auto design = DesignFromTexts(form, texts);
    DesignOutcome outcome;
    if (const auto* refusal = std::get_if<DesignRefusal>(&design)) {
        outcome.failure = {ExitCodeOf(refusal->outcome), ToUtf8(refusal->message)};
        return outcome;
    }
    outcome.parts = std::get<DesignedParts>(design).parts;
    outcome.result = std::get<DesignedParts>(design).achieved;
    return outcome;
}

std::variant<FilterParts, CommandFailure> PartsFromOptions(const Options& options, FilterForm form) {
    if (options.Flag("design")) {
        for (const Part part : AllParts) {
            if (options.Has(PartKey(part))) {
                return UsageFailure("--design and --" + std::string(PartKey(part)) + " exclude each other");
            }
        }
        const DesignOutcome design = RunDesign(options, form);
        if (!design.parts) return design.failure;
        return *design.parts;
    }
    for (const std::string_view key : DesignKeys) {
        if (options.Has(key)) return UsageFailure("--" + std::string(key) + " needs --design");
    }
    const std::string_view unused = PartKey(UnusedPart(form));
    if (options.Has(unused)) {
        return UsageFailure("--" + std::string(unused) + " is not a part of the " + std::string(FormWords(form)) + " form");
    }
    FilterParts parts;
    for (const Part part : FormParts(form)) {
        const std::string_view key = PartKey(part);
        if (!options.Has(key)) return UsageFailure("--" + std::string(key) + " is missing (or give --design)");
        const Checked value = PositiveValue(options, key, "");
        if (const auto* failure = std::get_if<CommandFailure>(&value)) return *failure;
        ValueOf(parts, part) = std::get<double>(value);
    }
    return parts;
}

void WriteParts(JsonWriter& json, FilterForm form, const FilterParts& parts) {
    json.BeginObject();
    for (const Part part : AllParts) {
        json.Key(PartName(part));
        if (Uses(form, part)) {
            json.Number(ValueOf(parts, part));
        } else {
            json.Null();
        }
    }
    json.EndObject();
}

}  // namespace velmora::cli
