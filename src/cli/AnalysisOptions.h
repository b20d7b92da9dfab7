#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/OpAmp.h"
#include "cli/Command.h"
#include "cli/Options.h"
#include "filter/FilterParts.h"

namespace velmora::cli {

// What the analyses of a set of parts (response, spice, noise) read alike: PARTS (typed, or
// --design followed by the design command's options), the op-amp (--gbw, --a0) and the
// sweep (--from, --to, --points).

// The PARTS lines of the synopsis, and what --help says of --design.
inline constexpr std::string_view PartsSynopsis =
    "  PARTS: --r1 T --r2 T --r3 T --c1 T --c2 T (low-pass) or --c1 T --c2 T --c3 T --r1 T --r2 T\n"
    "         (high-pass), or --design followed by design options (--fo T --q T --h T --zref T --er T --ec T)\n";
inline constexpr std::string_view DesignNote =
    "--design runs the design command on its options and analyses its rounded parts; its\n"
    "warnings and faults end the run as design's do.\n";
// What --help says of the numbers: read exactly, and the sweep's limit.
std::string ValuesNote();

// A bad option text: the run ends with this usage error.
struct BadOption {
    std::string why;
};

// --lpf, --hpf, --design, the parts, the design's options, --gbw, --a0, --from and --to; each
// command adds its own.
std::vector<OptionSpec> PartsAnalysisOptions();

// The order rules of those options: the design's options follow --design, the parts come
// without it, --design once; --csv and --json, where a command has them, exclude each other.
std::optional<CommandFailure> CheckPartsAnalysisOrder(const Options& before, const OptionSpec& next);

// A value that must be positive and finite; BadOption when missing, unreadable or not.
double PositiveOption(const Options& options, std::string_view key);
std::optional<double> OptionalPositive(const Options& options, std::string_view key);
// A decimal integer in [lowest, highest]; the fallback when not given.
int WholeNumberOption(const Options& options, std::string_view key, int fallback, int lowest, int highest);

// Ideal without --gbw; else single-pole with --a0 (default 100000), which needs --gbw.
analysis::OpAmp ReadOpAmp(const Options& options);

// BadOption where --design comes with part options: to be checked before anything else.
void RefuseDesignWithParts(const Options& options);

// The parts: the form's five typed ones (each positive; one the form lacks is refused), or
// with --design the design command's rounded parts, or how that design ended (its warning,
// exit 2, or fault, exit 3). Throws BadOption.
std::variant<FilterParts, CommandFailure> ReadAnalysedParts(const Options& options, FilterForm form);

// --from and --to as given (positive; from below to where both are). Throws BadOption.
struct SweepBounds {
    std::optional<double> from, to;
};
SweepBounds ReadSweepBounds(const Options& options);

// The sweep range: the bounds given, two decades either side of the ideal fo where not.
// BadOption where from is not below to, or where the range reaches more than
// SweepDecadesAroundFo decades from fo; ArithmeticFault (overflow) where a default leaves
// the double range.
struct SweepRange {
    double from = 0;
    double to = 0;
};
SweepRange SweepRangeFor(const SweepBounds& bounds, double fo);

}  // namespace velmora::cli
