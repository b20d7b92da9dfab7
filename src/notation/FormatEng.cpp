#include "notation/FormatEng.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "notation/DecimalSeparator.h"
#include "numeric/Real.h"

namespace velmora {

namespace {

// Whether |value| lies exactly halfway between two numbers of `decimals` decimals, that is,
// whether its lowest set bit is worth 2^-(decimals + 1).
bool IsHalfway(double value, int decimals) {
    if (value == 0.0 || !std::isfinite(value)) return false;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
    return lowestBit == -(decimals + 1);
}

}  // namespace

std::u16string FormatFixed(double value, int width, int decimals) {
    decimals = std::max(decimals, 0);
    if (value == 0.0) value = 0.0;  // no "-0.000"
    // The next double away from zero rounds the same way everywhere except at an exact
    // halfway point, where it turns the conversion's ties-to-even into ties-away.
    if (IsHalfway(value, decimals)) {
        value = std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
    }
    std::string digits(std::numeric_limits<double>::max_exponent10 + 8 + decimals, '\0');
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, decimals);
    digits.resize(result.ptr - digits.data());

    const std::u16string separator = DecimalSeparator();
    std::u16string text;
    text.reserve(digits.size() + separator.size());
    for (const char c : digits) {
        if (c == '.') {
            text += separator;
        } else {
            text.push_back(static_cast<char16_t>(c));
        }
    }
    const auto minimum = static_cast<std::size_t>(std::max(width, 0));
    if (text.size() < minimum) text.insert(0, minimum - text.size(), u' ');
    return text;
}

std::u16string FormatEng(double value, int width, int decimals) {
    const Real x = value;
    std::size_t index = 4;
    if (!(x == 0)) {
        // The largest prefix whose divisor the magnitude reaches; pico below that.
        index = 0;
        while (Abs(x) >= PrefixDivisors[index + 1] && index < 8) ++index;
    }
    const Real scaled = x / PrefixDivisors[index];
    return FormatFixed(scaled.value(), width - 1, decimals) + std::u16string(PrefixSymbols[index]);
}

}  // namespace velmora
