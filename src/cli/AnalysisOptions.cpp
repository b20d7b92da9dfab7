#include "cli/AnalysisOptions.h"

#include <charconv>
#include <cmath>

#include "notation/Utf16.h"

namespace velmora::cli {

double PositiveOption(const Options& options, std::string_view key, ValueReader read) {
    const std::string option = "--" + std::string(key);
    if (!options.Has(key)) throw BadOption{option + " is missing"};
    const std::string text = options.ValueOr(key, "");
    const double value = read(FromUtf8(text));
    if (!std::isfinite(value)) throw BadOption{option + ": cannot read \"" + text + "\""};
    if (!(value > 0)) throw BadOption{option + " must be positive"};
    return value;
}

std::optional<double> OptionalPositive(const Options& options, std::string_view key, ValueReader read) {
    return options.Has(key) ? std::optional(PositiveOption(options, key, read)) : std::nullopt;
}

int WholeNumberOption(const Options& options, std::string_view key, int fallback, int lowest, int highest) {
    if (!options.Has(key)) return fallback;
    const std::string text = options.ValueOr(key, "");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest) {
        throw BadOption{"--" + std::string(key) + " must be a whole number from " + std::to_string(lowest) + " to " +
                        std::to_string(highest)};
    }
    return value;
}

analysis::OpAmp ReadOpAmp(const Options& options, ValueReader read) {
    if (!options.Has("gbw")) {
        if (options.Has("a0")) throw BadOption{"--a0 needs --gbw (without it the op-amp is ideal)"};
        return analysis::OpAmp::Ideal();
    }
    analysis::OpAmp opamp = analysis::OpAmp::SinglePole(PositiveOption(options, "gbw", read));
    if (options.Has("a0")) {
        const std::string text = options.ValueOr("a0", "");
        opamp.a0 = read(FromUtf8(text));
        if (!std::isfinite(opamp.a0)) throw BadOption{"--a0: cannot read \"" + text + "\""};
        if (!(opamp.a0 > 1)) throw BadOption{"--a0 must be above 1"};
    }
    return opamp;
}

}  // namespace velmora::cli
