#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "notation/NumberText.h"
#include "notation/Utf16.h"

namespace velmora::cli {

JsonWriter::JsonWriter(std::string& out, Numbers numbers) : out_(out), numbers_(numbers) {}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) out_.push_back(',');
        empty_.back() = false;
    }
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    out_.push_back(bracket);
    empty_.push_back(true);
}

void JsonWriter::Close(char bracket) {
    empty_.pop_back();
    out_.push_back(bracket);
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    out_.push_back(':');
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    out_.push_back('"');
    for (const char c : utf8) {
        switch (c) {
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
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_.push_back(hex[(c >> 4) & 0xF]);
                out_.push_back(hex[c & 0xF]);
            } else {
                out_.push_back(c);
            }
        }
    }
    out_.push_back('"');
    return *this;
}

JsonWriter& JsonWriter::String(std::u16string_view text) { return String(ToUtf8(text)); }

JsonWriter& JsonWriter::Number(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    if (numbers_ == Numbers::Shortest) {
        AppendShortestText(out_, value);
    } else {
        // The JSON library's own number form, which these outputs were first written with.
        out_ += nlohmann::json(value).dump();
    }
    return *this;
}

JsonWriter& JsonWriter::Number(std::optional<double> value) { return value ? Number(*value) : Null(); }

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

}  // namespace velmora::cli
