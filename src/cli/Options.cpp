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
        const std::string_view key = std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const auto spec = std::find_if(command.options.begin(), command.options.end(), [&](const OptionSpec& o) {
            return o.name == key && (o.kind == OptionKind::Value || equals == std::string::npos);
        });
        if (spec == command.options.end()) {
            return UsageFailure("unknown option for " + std::string(command.name) + ": --" + std::string(key));
        }
        if (command.checkNext) {
            if (auto failure = command.checkNext(options, *spec)) return *std::move(failure);
        }
        if (spec->kind == OptionKind::Flag) {
            options.Add({spec->name, {}, true});
        } else if (equals != std::string::npos) {
            options.Add({spec->name, arg.substr(equals + 1), false});
        } else if (i + 1 < args.size() && !IsOption(args[i + 1])) {
            options.Add({spec->name, args[++i], false});
        } else {
            return UsageFailure("--" + std::string(key) + " needs a value");
        }
    }
    return options;
}

}  // namespace velmora::cli
