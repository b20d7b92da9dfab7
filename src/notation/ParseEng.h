#pragma once

#include <string_view>

namespace velmora {

// The characters that can make up the number part of a value text.
inline constexpr std::u16string_view NumberChars = u"+-.0123456789Ee";
// Prefix letters, two groups of eight: p n u m k M G T by their position in a group.
inline constexpr std::u16string_view PrefixLetters = u"pnumkMgtPNUmKMGT";
// Fullwidth prefix letters in three groups of the same order; the 19th is Greek mu U+03BC.
inline constexpr std::u16string_view PrefixLettersWide =
    u"\uFF50\uFF4E\uFF55\uFF4D\uFF4B\uFF2D\uFF47\uFF54"
    u"\uFF30\uFF2E\uFF35\uFF4D\uFF2B\uFF2D\uFF27\uFF34"
    u"\uFF30\uFF2E\u03BC\uFF4D\uFF2B\uFF2D\uFF27\uFF34";
// The micro sign is read as micro too, like "u" and U+03BC.
inline constexpr char16_t MicroSign = u'\u00B5';

// Reads a number in engineering notation: a decimal number, then optionally an SI prefix
// letter ("4.7k", "2.2n", "10ｋ", "4k7"). Blanks, ideographic spaces and commas are ignored
// and whatever follows the prefix letter is ignored. Returns the value, or a quiet NaN for
// text that holds no readable number; never throws. The decimal separator is the one of
// the process's numeric locale.
double ParseEng(std::u16string_view text);

// ParseEng for the commands that are not a window's twin: a text with anything after the
// number and its prefix letter ("13 x", "10nF", "1k5 ohm") has no value.
double ParseEngExact(std::u16string_view text);

}  // namespace velmora
