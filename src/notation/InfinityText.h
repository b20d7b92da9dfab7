#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace velmora {

// The texts that stand for an open upper frequency, ∞, where one is allowed (a noise band's
// upper end): "inf" and "∞", nothing else.
inline constexpr std::array<std::u16string_view, 2> InfinityTexts = {u"inf", u"\u221E"};

constexpr bool IsInfinityText(std::u16string_view text) {
    return std::find(InfinityTexts.begin(), InfinityTexts.end(), text) != InfinityTexts.end();
}

}  // namespace velmora
