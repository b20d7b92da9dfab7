#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/OpAmp.h"
#include "cli/Options.h"

namespace velmora::cli {

// What the analysis commands (response, spice, cascade) read alike: the op-amp (--gbw, --a0)
// and the sweep's values.

// How a command reads its numbers: ParseEng, as the window reads a field (response, spice),
// or ParseEngExact, which refuses text after the number (cascade).
using ValueReader = double (*)(std::u16string_view);

// A bad option text: the run ends with this usage error.
struct BadOption {
    std::string why;
};

// A value that must be positive and finite; BadOption when missing, unreadable or not.
double PositiveOption(const Options& options, std::string_view key, ValueReader read);
std::optional<double> OptionalPositive(const Options& options, std::string_view key, ValueReader read);
// A decimal integer in [lowest, highest]; the fallback when not given.
int WholeNumberOption(const Options& options, std::string_view key, int fallback, int lowest, int highest);

// Ideal without --gbw; else single-pole with --a0 (default 100000), which needs --gbw.
analysis::OpAmp ReadOpAmp(const Options& options, ValueReader read);

}  // namespace velmora::cli
