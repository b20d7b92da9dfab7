#include "cli/BatchRequest.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/JsonResult.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

}  // namespace

BatchLine ParseBatchLine(std::string_view line) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::string("not valid JSON");
    if (!json.is_object()) return std::string("not a JSON object");

    CliRequest request;
    bool hasCommand = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "command") {
            if (value == "design") {
                request.command = CliCommand::Design;
            } else if (value == "tf") {
                request.command = CliCommand::Transfer;
            } else {
                return std::string("unknown command: ") + value.dump();
            }
            hasCommand = true;
        } else if (key == "form") {
            if (value == "LPF" || value == "HPF") {
                request.lpf = value == "LPF";
            } else {
                return std::string("unknown form: ") + value.dump();
            }
        } else if (const std::optional<Field> field = FieldForKey(key)) {
            if (!value.is_string()) return "field \"" + key + "\" is not a string";
            request.typed.emplace_back(*field, FromUtf8(value.get_ref<const std::string&>()));
        } else {
            return "unknown key: " + nlohmann::json(key).dump();
        }
    }
    if (!hasCommand) return std::string("no command");
    return request;
}

void RunBatch(std::istream& in, std::ostream& out) {
    std::string line;
    std::string buffer;
    constexpr std::size_t FlushSize = 1 << 16;
    while (std::getline(in, line)) {
        if (IsBlank(line)) continue;
        const BatchLine parsed = ParseBatchLine(line);
        if (const auto* request = std::get_if<CliRequest>(&parsed)) {
            AppendJsonResult(buffer, *request, RunRequest(*request));
        } else {
            AppendJsonError(buffer, std::get<std::string>(parsed));
        }
        buffer.push_back('\n');
        if (buffer.size() >= FlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.flush();
}

}  // namespace velmora::cli
