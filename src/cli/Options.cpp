/*
 * Reads a command's arguments into an Options list and answers queries on that list. ReadOptions
 * matches each "--" argument against the command's OptionSpec list and takes one or two values, as
 * the spec's kind asks. It then appends a Given whose name views the spec's name. Flag and Has
 * only ask whether a matching entry exists, while ValueOr, PairOf and Form scan from the end, so
 * the last one given wins.
 */
#include "cli/Options.h"

#include <algorithm>

namespace velmora::cli {

namespace {

bool IsOption(std::string_view arg) { return arg.starts_with("--"); }

}  // namespace

bool Options::Flag(std::string_view name) const {
    return std::any_of(given_.begin(), given_.end(), [&](const Given& g) { return g.flag && g.name == name; });
}

bool Options::Has(std::string_view name) const {
    return std::any_of(given_.begin(), given_.end(), [&](const Given& g) { return !g.flag && g.name == name; });
}

std::string Options::ValueOr(std::string_view name, std::string_view fallback) const {
    for (auto g = given_.rbegin(); g != given_.rend(); ++g) {
        if (!g->flag && g->name == name) return g->value;
    }
    return std::string(fallback);
}

std::optional<std::array<std::string, 2>> Options::PairOf(std::string_view name) const {
    for (auto g = given_.rbegin(); g != given_.rend(); ++g) {
        if (!g->flag && g->name == name) return std::array<std::string, 2>{g->value, g->second};
    }
    return std::nullopt;
}

FilterForm Options::Form() const {
    for (auto g = given_.rbegin(); g != given_.rend(); ++g) {
        if (g->flag && g->name == "lpf") return FilterForm::LowPass;
        if (g->flag && g->name == "hpf") return FilterForm::HighPass;
    }
    return FilterForm::LowPass;
}

std::variant<Options, CommandFailure> ReadOptions(const Command& command, std::span<const std::string> args) {
    Options options(command);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!IsOption(arg)) return UsageFailure("unexpected argument: " + arg);
        const std::size_t equals = arg.find('=');
        // The key stops before the first '=': in "--gbw=10k" the '=' is at index 5, so the key is
        // the 3 characters "gbw".
        const std::string_view key = std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        // A flag matches only when no '=' is present, so "--csv=1" finds no spec and is reported
        // as an unknown option.
        const auto spec = std::find_if(command.options.begin(), command.options.end(), [&](const OptionSpec& o) {
            return o.name == key && (o.kind != OptionKind::Flag || equals == std::string::npos);
        });
        if (spec == command.options.end()) {
            return UsageFailure("unknown option for " + std::string(command.name) + ": --" + std::string(key));
        }
        // checkNext sees the options read so far and the spec about to be added, before any value
        // is consumed.
        if (command.checkNext) {
            if (auto failure = command.checkNext(options, *spec)) return *std::move(failure);
        }
        // The next argument as a value, unless there is none or it is an option.
        const auto next = [&]() -> std::optional<std::string> {
            // Consumes the argument by advancing i; "-5" counts as a value, since only "--" starts
            // an option.
            if (i + 1 < args.size() && !IsOption(args[i + 1])) return args[++i];
            return std::nullopt;
        };
        if (spec->kind == OptionKind::Flag) {
            options.Add({spec->name, {}, true, {}});
            continue;
        }
        // With '=', the value is the rest of the text, so "--to=" gives an empty value rather than
        // a missing one.
        std::optional<std::string> value = equals != std::string::npos ? arg.substr(equals + 1) : next();
        if (!value) {
            return UsageFailure("--" + std::string(key) + (spec->kind == OptionKind::Pair ? " needs two values" : " needs a value"));
        }
        if (spec->kind == OptionKind::Value) {
            options.Add({spec->name, *std::move(value), false, {}});
            continue;
        }
        // A pair's second value always comes from the next argument, even in the "--name=FIRST
        // SECOND" form.
        std::optional<std::string> second = next();
        if (!second) return UsageFailure("--" + std::string(key) + " needs two values");
        options.Add({spec->name, *std::move(value), false, *std::move(second)});
    }
    return options;
}

}  // namespace velmora::cli
