#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "filter/FilterParts.h"

namespace velmora::cli {

// The synopsis of tolerance and search, shown with their usage errors; and their part of --help.
std::string ToleranceSearchUsage();
std::string ToleranceSearchHelp();

// How an analysis command ends when it cannot produce its result: the exit status and the
// one-line message for standard error.
struct CommandFailure {
    int status;
    std::string message;
};

inline constexpr int ExitWarningStatus = 2;
inline constexpr int ExitFaultStatus = 3;
inline constexpr int ExitUsageStatus = 64;

// The options after the command name: flags, and "--key value" or "--key=value" for the
// others; a value never starts with "--". Unknown options, missing values and stray
// arguments are usage errors. A repeated option keeps its last value.
struct OptionValues {
    std::set<std::string> flags;
    std::map<std::string, std::string> values;

    bool Has(std::string_view key) const { return values.count(std::string(key)) != 0; }
};
std::variant<OptionValues, CommandFailure> ReadOptions(const std::vector<std::string>& args,
                                                       const std::set<std::string_view>& flags,
                                                       const std::set<std::string_view>& valued);

// Option values, each checked; the failure names the option.
using Checked = std::variant<double, CommandFailure>;
Checked EngineeringValue(const OptionValues& options, std::string_view key, std::string_view fallback);
Checked PositiveValue(const OptionValues& options, std::string_view key, std::string_view fallback);
// A percentage in (0, limit], with an optional trailing "%", as a fraction.
Checked Percent(const OptionValues& options, std::string_view key, double fallback, double limit);
// A decimal integer in [lo, hi].
std::variant<std::uint64_t, CommandFailure> Count(const OptionValues& options, std::string_view key,
                                                  std::uint64_t fallback, std::uint64_t lo, std::uint64_t hi);

// The form chosen by --lpf / --hpf (low-pass unless --hpf comes last).
FilterForm FormOf(const std::vector<std::string>& args);

// The design command's options and the window's initial texts for them.
inline constexpr std::string_view DesignOptions[] = {"fo", "q", "h", "zref", "er", "ec"};

// The parts of an analysis command: the form's five from --r1 … --c3 (positive numbers), or
// with --design the parts the design command gives for the design options. A design that
// ends in a warning fails with status 2, one that faults with status 3.
std::variant<FilterParts, CommandFailure> PartsFromOptions(const OptionValues& options, FilterForm form);
inline constexpr std::string_view PartOptions[] = {"r1", "r2", "r3", "c1", "c2", "c3"};

// The six parts by name, the one the form does not use null.
nlohmann::ordered_json PartsJson(FilterForm form, const FilterParts& parts);

// Runs the design command with the design options; nullopt with the failure when it warns
// or faults.
struct DesignOutcome {
    std::optional<FilterParts> parts;
    std::optional<SecondOrder> result;
    CommandFailure failure{0, {}};
};
DesignOutcome RunDesign(const OptionValues& options, FilterForm form);

}  // namespace velmora::cli
