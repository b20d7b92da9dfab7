#pragma once

#include <array>
#include <string_view>

#include "analysis/cascade/CascadeRequest.h"

namespace velmora::cli {

// The words of cascade's options that choose among a few settings, each with its setting: the
// command line reads them, its --help and usage errors list them, and the JSON writes the type
// back with its word.
template <class Setting>
struct Choice {
    std::string_view word;
    Setting setting;
};

inline constexpr std::array<Choice<cascade::ApproximationType>, 4> TypeChoices = {{
    {"butterworth", cascade::ApproximationType::Butterworth},
    {"bessel", cascade::ApproximationType::Bessel},
    {"chebyshev", cascade::ApproximationType::Chebyshev},
    {"linkwitz-riley", cascade::ApproximationType::LinkwitzRiley},
}};
inline constexpr std::array<Choice<cascade::BesselNorm>, 3> BesselNormChoices = {{
    {"mag", cascade::BesselNorm::Magnitude},
    {"delay", cascade::BesselNorm::Delay},
    {"phase", cascade::BesselNorm::Phase},
}};
inline constexpr std::array<Choice<cascade::ChebyshevCutoff>, 2> ChebyshevCutoffChoices = {{
    {"ripple", cascade::ChebyshevCutoff::RippleEdge},
    {"3db", cascade::ChebyshevCutoff::MinusThreeDb},
}};
inline constexpr std::array<Choice<cascade::GainSplit>, 3> SplitChoices = {{
    {"equal", cascade::GainSplit::Equal},
    {"first", cascade::GainSplit::First},
    {"lowest-q", cascade::GainSplit::LowestQ},
}};
inline constexpr std::array<Choice<cascade::StageOrder>, 2> StageOrderChoices = {{
    {"ascending", cascade::StageOrder::Ascending},
    {"descending", cascade::StageOrder::Descending},
}};

// The word of a setting; every setting has one.
template <class Setting, std::size_t N>
constexpr std::string_view WordOf(const std::array<Choice<Setting>, N>& choices, Setting setting) {
    for (const Choice<Setting>& c : choices) {
        if (c.setting == setting) return c.word;
    }
    return {};
}

}  // namespace velmora::cli
