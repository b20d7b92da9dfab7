#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::cli {

// The one JSON writer of velmora-cli: every --json output and every batch line. It appends
// compact JSON to a string in the order things are written; keys and strings are UTF-8,
// escaped as JSON requires (control characters as \u00XX, nothing else).
class JsonWriter {
public:
    // How numbers are written; each output has kept its style since it was first published.
    enum class Numbers {
        Shortest,  // the shortest text that reads back exactly: 1100, 1e+06, 4.7e-09 (design,
                   // tf, batch, response)
        Decimal,   // always with a fraction or an exponent: 1100.0, 10000000.0, 1e-10
                   // (tolerance, search)
    };

    explicit JsonWriter(std::string& out, Numbers numbers = Numbers::Shortest);

    JsonWriter& BeginObject() {
        Open('{');
        return *this;
    }
    JsonWriter& EndObject() {
        Close('}');
        return *this;
    }
    JsonWriter& BeginArray() {
        Open('[');
        return *this;
    }
    JsonWriter& EndArray() {
        Close(']');
        return *this;
    }
    // The key of the next value in the open object.
    JsonWriter& Key(std::string_view key) {
        BeforeValue();
        Quote(key);
        out_.push_back(':');
        needComma_ = false;
        return *this;
    }

    JsonWriter& String(std::string_view utf8) {
        BeforeValue();
        Quote(utf8);
        needComma_ = true;
        return *this;
    }
    JsonWriter& String(std::u16string_view text);
    // A number not finite is written as null; the commands end with a fault before they would
    // write one.
    JsonWriter& Number(double value);
    JsonWriter& Number(std::optional<double> value) { return value ? Number(*value) : Null(); }  // none: null
    JsonWriter& Integer(std::int64_t value);
    JsonWriter& Unsigned(std::uint64_t value);
    JsonWriter& Bool(bool value) {
        BeforeValue();
        out_ += value ? "true" : "false";
        needComma_ = true;
        return *this;
    }
    JsonWriter& Null() {
        BeforeValue();
        out_ += "null";
        needComma_ = true;
        return *this;
    }

    // Key and value in one.
    template <class T>
    JsonWriter& Member(std::string_view key, const T& value) {
        Key(key);
        return Value(value);
    }

private:
    JsonWriter& Value(double v) { return Number(v); }
    JsonWriter& Value(std::optional<double> v) { return Number(v); }
    JsonWriter& Value(std::string_view v) { return String(v); }
    JsonWriter& Value(const char* v) { return String(std::string_view(v)); }
    JsonWriter& Value(std::u16string_view v) { return String(v); }
    JsonWriter& Value(int v) { return Integer(v); }
    JsonWriter& Value(std::int64_t v) { return Integer(v); }
    JsonWriter& Value(std::uint64_t v) { return Unsigned(v); }

    // A comma before every value or key but the first of its object or array, and none
    // between a key and its value.
    void BeforeValue() {
        if (needComma_) out_.push_back(',');
    }
    void Open(char bracket) {
        BeforeValue();
        out_.push_back(bracket);
        needComma_ = false;
    }
    void Close(char bracket) {
        out_.push_back(bracket);
        needComma_ = true;
    }
    void Quote(std::string_view utf8);

    std::string& out_;
    Numbers numbers_;
    bool needComma_ = false;  // a value or a key's value was the last thing written
    std::string scratch_;     // a UTF-16 string's UTF-8, reused
};

}  // namespace velmora::cli
