#include "cli/JsonResult.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

void AppendString(std::string& out, std::string_view utf8) {
    out.push_back('"');
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

void AppendString(std::string& out, std::u16string_view text) { AppendString(out, ToUtf8(text)); }

void AppendNumber(std::string& out, std::optional<double> value) {
    if (!value || !std::isfinite(*value)) {
        out += "null";
        return;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, *value).ptr;
    out.append(digits, end);
}

std::string_view OutcomeName(CommandOutcome outcome) {
    switch (outcome) {
    case CommandOutcome::Ok:
        return "ok";
    case CommandOutcome::Warning:
        return "warning";
    case CommandOutcome::Fault:
        return "fault";
    }
    return "fault";
}

}  // namespace

void AppendJsonResult(std::string& out, const CliRequest& request, const CliResult& result) {
    out += "{\"command\":";
    AppendString(out, request.command == CliCommand::Design ? std::string_view("design") : "tf");
    out += ",\"form\":";
    AppendString(out, FormName(request.form));
    out += ",\"outcome\":";
    AppendString(out, OutcomeName(result.outcome));
    out += ",\"message\":";
    AppendString(out, result.message);
    out += ",\"fields\":{";
    for (std::size_t i = 0; i < FieldTable.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendString(out, FieldTable[i].key);
        out.push_back(':');
        AppendString(out, result.fields[i]);
    }
    out += "},\"values\":{";
    for (std::size_t i = 0; i < ValueKeys.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendString(out, ValueKeys[i]);
        out.push_back(':');
        AppendNumber(out, result.values[i]);
    }
    out += "},\"report\":";
    AppendString(out, result.report);
    out.push_back('}');
}

void AppendJsonError(std::string& out, std::string_view why) {
    out += "{\"outcome\":\"error\",\"message\":";
    AppendString(out, why);
    out.push_back('}');
}

}  // namespace velmora::cli
