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

// Adds one unit of the last digit to the magnitude of a fixed-point text ("-9.99" becomes
// "-10.00").
void IncrementLastDigit(std::string& digits) {
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        if (*at == '.') continue;
        if (*at == '-') {
            digits.insert(at.base(), '1');
            return;
        }
        if (*at != '9') {
            ++*at;
            return;
        }
        *at = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::u16string FormatFixed(double value, int width, int decimals) {
    decimals = std::max(decimals, 0);
    if (value == 0.0) value = 0.0;  // no "-0.000"
    // The conversion rounds the exact binary value to the nearest, ties to even. A halfway
    // value has exactly decimals + 1 decimals, the last one a 5: it is written in full, and
    // the 5 then rounds the digits before it away from zero.
    const bool halfway = IsHalfway(value, decimals);
    std::string digits(std::numeric_limits<double>::max_exponent10 + 9 + decimals, '\0');
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, decimals + (halfway ? 1 : 0));
    digits.resize(result.ptr - digits.data());
    if (halfway) {
        digits.pop_back();
        if (decimals == 0) digits.pop_back();  // the point
        IncrementLastDigit(digits);
    }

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
