#include "notation/ParseEng.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <locale.h>

#include "notation/DecimalSeparator.h"
#include "numeric/Real.h"

namespace velmora {

namespace {

// The no-value marker: the quiet NaN with its sign bit set.
const double NoValue = -std::numeric_limits<double>::quiet_NaN();

constexpr char16_t IdeographicSpace = u'\u3000';

bool IsBlankOrControl(char16_t c) { return c <= u' ' || c == IdeographicSpace; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
    return s;
}

std::u16string WithoutBlanksAndCommas(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (const char16_t c : s) {
        if (c != u',' && c != u' ' && c != IdeographicSpace) out.push_back(c);
    }
    return out;
}

// The group position (0 pico ... 7 tera) of a prefix letter, if it is one.
std::optional<int> PrefixGroup(char16_t c) {
    if (const auto at = PrefixLetters.find(c); at != std::u16string_view::npos) return at % 8;
    if (const auto at = PrefixLettersWide.find(c); at != std::u16string_view::npos) return at % 8;
    if (c == MicroSign) return 2;
    return std::nullopt;
}

double Scale(double number, int group) {
    // Exact powers of ten: the small prefixes divide by them, the large ones multiply.
    constexpr double divisors[] = {1e12, 1e9, 1e6, 1e3};
    constexpr double factors[] = {1e3, 1e6, 1e9, 1e12};
    const Real x = number;
    if (group < 4) return Real(x / divisors[group]).value();
    return Real(x * factors[group - 4]).value();
}

// Decimal conversion of canonical ASCII text ("-12.5e3"): the nearest double; a magnitude
// beyond the largest double fails, one below the smallest subnormal gives zero.
std::optional<double> ConvertCanonical(const std::string& ascii) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    char* end = nullptr;
    const double v = strtod_l(ascii.c_str(), &end, cLocale);
    if (end != ascii.c_str() + ascii.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    return v;
}

// Accepts exactly: [sign] digits [separator digits] [(E|e) [sign] digits], with at least one
// digit in the mantissa, the separator being the locale's.
std::optional<double> ConvertNumberPart(std::u16string_view s, std::u16string_view separator) {
    std::string ascii;
    ascii.reserve(s.size() + 1);
    std::size_t i = 0;
    auto takeSign = [&] {
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii.push_back(static_cast<char>(s[i++]));
    };
    auto takeDigits = [&] {
        const std::size_t start = i;
        while (i < s.size() && IsDigit(s[i])) ascii.push_back(static_cast<char>(s[i++]));
        return i - start;
    };
    takeSign();
    std::size_t mantissaDigits = takeDigits();
    if (!separator.empty() && s.substr(i, separator.size()) == separator) {
        i += separator.size();
        ascii.push_back('.');
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
        ++i;
        ascii.push_back('e');
        takeSign();
        if (takeDigits() == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    return ConvertCanonical(ascii);
}

bool IsPlainInteger(std::u16string_view s) {
    if (!s.empty() && (s.front() == u'+' || s.front() == u'-')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (const char16_t c : s) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// The digits right after a resistor-code prefix letter ("4k7": 1 for the "7").
std::size_t ResistorCodeDigits(std::u16string_view suffix) {
    std::size_t end = 1;
    while (end < suffix.size() && IsDigit(suffix[end])) ++end;
    return end - 1;
}

// Resistor-code notation: "4k7" is 4.7k. Applies when the number part is a plain integer
// and the prefix letter is followed directly by ASCII digits; gives the number in which the
// letter stands for the decimal point.
std::optional<double> ResistorCodeNumber(std::u16string_view number, std::u16string_view suffix) {
    if (!IsPlainInteger(number) || suffix.size() < 2 || !IsDigit(suffix[1])) return std::nullopt;
    std::string ascii(number.begin(), number.end());
    ascii.push_back('.');
    ascii.append(suffix.begin() + 1, suffix.begin() + 1 + static_cast<std::ptrdiff_t>(ResistorCodeDigits(suffix)));
    return ConvertCanonical(ascii);
}

// Both readings: `exact` refuses text left after the number, its prefix letter and a
// resistor code's digits.
double Parse(std::u16string_view text, bool exact) {
    const std::u16string compact = WithoutBlanksAndCommas(Trim(text));
    if (compact.empty()) return NoValue;

    const std::size_t numberEnd = compact.find_first_not_of(NumberChars);
    const std::u16string_view all = compact;
    const std::u16string_view number = all.substr(0, numberEnd);
    const std::u16string_view suffix =
        numberEnd == std::u16string_view::npos ? std::u16string_view{} : Trim(all.substr(numberEnd));

    const std::optional<int> group = suffix.empty() ? std::nullopt : PrefixGroup(suffix.front());
    std::optional<double> value;
    if (group) value = ResistorCodeNumber(number, suffix);
    const std::size_t used = !group ? 0 : value ? 1 + ResistorCodeDigits(suffix) : 1;
    if (exact && used != suffix.size()) return NoValue;
    if (!value) value = ConvertNumberPart(number, DecimalSeparator());
    if (!value) return NoValue;
    if (!group) return *value;
    try {
        return Scale(*value, *group);
    } catch (const ArithmeticFault&) {
        return NoValue;
    }
}

}  // namespace

double ParseEng(std::u16string_view text) { return Parse(text, false); }

double ParseEngExact(std::u16string_view text) { return Parse(text, true); }

}  // namespace velmora
