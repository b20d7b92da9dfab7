#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "cli/CommandFailure.h"
#include "cli/JsonWriter.h"
#include "cli/Options.h"
#include "filter/FilterParts.h"

namespace velmora::cli {

// Option values of tolerance and search, each checked; a failure names the option and
// quotes its text. The fallback stands for an option not given.
using Checked = std::variant<double, CommandFailure>;
Checked EngineeringValue(const Options& options, std::string_view key, std::string_view fallback);
Checked PositiveValue(const Options& options, std::string_view key, std::string_view fallback);
// A percentage in (0, limit], with an optional trailing "%", as a fraction.
Checked Percent(const Options& options, std::string_view key, double fallback, double limit);
// A decimal integer in [lo, hi].
std::variant<std::uint64_t, CommandFailure> Count(const Options& options, std::string_view key, std::uint64_t fallback,
                                                  std::uint64_t lo, std::uint64_t hi);

// The design command's options, in the window's field order.
inline constexpr std::string_view DesignKeys[] = {"fo", "q", "h", "zref", "er", "ec"};

// The design command run on the design options given (the window's initial texts for the
// others): its parts and what they achieve, or its warning (exit 2) or fault (exit 3).
struct DesignOutcome {
    std::optional<FilterParts> parts;
    std::optional<SecondOrder> result;
    CommandFailure failure{ExitCode::Ok, {}};
};
DesignOutcome RunDesign(const Options& options, FilterForm form);

// PARTS of tolerance: the form's five from --r1 … --c3 (positive numbers), or with --design
// the parts the design command gives for the design options.
std::variant<FilterParts, CommandFailure> PartsFromOptions(const Options& options, FilterForm form);

// The six parts by name, the one the form does not use null.
void WriteParts(JsonWriter& json, FilterForm form, const FilterParts& parts);

}  // namespace velmora::cli
