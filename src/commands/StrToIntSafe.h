#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// Plain decimal integer with optional blanks in front and an optional sign, in the 32-bit
// range; anything else gives 0.
std::int32_t StrToIntSafe(std::u16string_view text);

}  // namespace velmora
