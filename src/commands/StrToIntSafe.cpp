#include <charconv>
#include <string>

#include "commands/StrToIntSafe.h"

namespace velmora {

std::int32_t StrToIntSafe(std::u16string_view text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    std::string ascii;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool sign = i == start && (c == u'+' || c == u'-');
        if (!sign && (c < u'0' || c > u'9')) return 0;
        if (c != u'+') ascii.push_back(static_cast<char>(c));
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc{} || end != ascii.data() + ascii.size()) return 0;
    return value;
}

}  // namespace velmora
