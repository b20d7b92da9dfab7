#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velmora {

// Prefix symbols and their divisors, index 0 (pico) to 8 (tera); index 4 has no symbol.
// The tenth divisor only bounds the tera range from above.
inline constexpr std::array<std::u16string_view, 9> PrefixSymbols = {
    u"p", u"n", u"u", u"m", u"", u"k", u"M", u"G", u"T"};
inline constexpr std::array<double, 10> PrefixDivisors = {
    1e-12, 1e-9, 1e-6, 1e-3, 1.0, 1e3, 1e6, 1e9, 1e12, 1e15};

// The value in fixed-point notation with exactly `decimals` decimals, padded on the left
// with blanks to at least `width` characters (never cut). Halfway cases of the exact binary
// value round away from zero; zero is written without a sign, while a negative value that
// rounds to zero keeps its "-". The decimal separator is the process locale's.
std::u16string FormatFixed(double value, int width, int decimals);

// Engineering notation: FormatFixed of the value scaled into its prefix range, in width - 1
// characters, followed by the prefix symbol. A NaN value is an invalid operation
// (ArithmeticFault).
std::u16string FormatEng(double value, int width, int decimals);

}  // namespace velmora
