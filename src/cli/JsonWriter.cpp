/*
 * Implements the writers kept out of the header: string escaping, UTF-16 strings and numbers. Each
 * value writer calls BeforeValue first and sets needComma_ afterwards, keeping the header's comma
 * rule. Quote writes no comma of its own, so Key and String both rely on it.
 */
#include "cli/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "notation/NumberText.h"
#include "notation/Utf16.h"

namespace velmora::cli {

JsonWriter::JsonWriter(std::string& out, Numbers numbers) : out_(out), numbers_(numbers) {}

void JsonWriter::Quote(std::string_view utf8) {
    out_.push_back('"');
    // Runs of characters that need no escape are copied whole.
    static constexpr auto escaped = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 0x20; ++c) table[c] = true;
        table['"'] = table['\\'] = true;
        return table;
    }();
    const auto plain = [](char c) { return !escaped[static_cast<unsigned char>(c)]; };
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t end = at;
        while (end < utf8.size() && plain(utf8[end])) ++end;
        out_.append(utf8.data() + at, end - at);
        // The run reached the end with no byte left to escape.
        if (end == utf8.size()) break;
        switch (const char c = utf8[end]) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default: {
            constexpr char hex[] = "0123456789abcdef";
            out_ += "\\u00";
            out_.push_back(hex[(c >> 4) & 0xF]);
            out_.push_back(hex[c & 0xF]);
        }
        }
        at = end + 1;
    }
    out_.push_back('"');
}

JsonWriter& JsonWriter::String(std::u16string_view text) {
    // scratch_ is reused across calls. It holds the converted text only until the string overload
    // below has quoted it.
    scratch_.clear();
    AppendUtf8(scratch_, text);
    return String(scratch_);
}

JsonWriter& JsonWriter::Number(double value) {
    // Null does its own BeforeValue and sets the comma flag, so the number path is skipped
    // entirely.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    if (numbers_ == Numbers::Shortest) {
        AppendShortestText(out_, value);
    } else {
        // The JSON library's own number form, which these outputs were first written with.
        out_ += nlohmann::json(value).dump();
    }
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    // 24 characters are more than the 20 that any 64-bit value needs, sign included, so to_chars
    // cannot run out of room.
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    needComma_ = true;
    return *this;
}

}  // namespace velmora::cli
