/*
 * Reads batch input line by line, turns each line into a CliRequest or an error message, and
 * answers it with one JSON line: the result from RunRequest, or an error object. Answers collect
 * in a buffer that is written whenever it reaches 64 KiB and flushed at the end.
 */
#include "cli/BatchRequest.h"

#include <cerrno>
#include <nlohmann/json.hpp>

#include "cli/BatchLineReader.h"
#include "cli/JsonResult.h"
#include "cli/WriteAll.h"
#include "notation/Utf16.h"

namespace velmora::cli {

namespace {

BatchEnd WriteFailed() { return {BatchEnd::Failure::Write, errno}; }

}  // namespace

BatchLine ParseBatchLine(std::string_view line) {
    // The JSON reader takes a NUL byte for the end of its input and would ignore the rest.
    if (line.find('\0') != std::string_view::npos) return std::string("not valid JSON");
    // Deeper values are dropped while reading, so neither reading them nor quoting them in a
    // message below can exhaust memory or the stack.
    bool tooDeep = false;
    // Returning false for a value deeper than MaxBatchNesting makes the parser drop it, so the
    // parse still succeeds and only tooDeep reports the depth.
    const auto limitNesting = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth <= MaxBatchNesting) return true;
        tooDeep = true;
        return false;
    };
    const nlohmann::json json = nlohmann::json::parse(line, limitNesting, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::string("not valid JSON");
    if (tooDeep) return std::string("nested too deeply");
    if (!json.is_object()) return std::string("not a JSON object");

    CliRequest request;
    bool hasCommand = false;
    // items() of a default nlohmann::json object walks keys in sorted order, so typed fields are
    // appended alphabetically, not in the order of the line.
    for (const auto& [key, value] : json.items()) {
        if (key == "command") {
            // Comparing with a string is false for a non-string value, which is then reported
            // through its JSON dump.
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
                request.form = value == "LPF" ? FilterForm::LowPass : FilterForm::HighPass;
            } else {
                return std::string("unknown form: ") + value.dump();
            }
        } else if (const std::optional<Field> field = FieldForKey(key)) {
            if (!value.is_string()) return "field \"" + key + "\" is not a string";
            request.typed.emplace_back(*field, FromUtf8(value.get_ref<const std::string&>()));
        } else {
            // The key goes through the JSON writer so that it is quoted and escaped in the
            // message.
            return "unknown key: " + nlohmann::json(key).dump();
        }
    }
    if (!hasCommand) return std::string("no command");
    return request;
}

BatchEnd RunBatch(std::FILE* in, std::FILE* out, std::size_t maxLineBytes) {
    constexpr std::size_t FlushSize = 1 << 16;
    BatchLineReader reader(in, maxLineBytes);
    std::string buffer;
    for (BatchLineReader::Status status; (status = reader.Next()) != BatchLineReader::Status::End;) {
        if (status == BatchLineReader::Status::ReadFailed) {
            // The answers for lines before the failed read are written and flushed before the read
            // failure is reported.
            if (!WriteAll(out, buffer) || std::fflush(out) != 0) return WriteFailed();
            return {BatchEnd::Failure::Read, reader.Error()};
        }
        if (status == BatchLineReader::Status::TooLong) {
            AppendJsonError(buffer, "line too long");
        } else {
            const BatchLine parsed = ParseBatchLine(reader.Text());
            if (const auto* request = std::get_if<CliRequest>(&parsed)) {
                AppendJsonResult(buffer, *request, RunRequest(*request));
            } else {
                AppendJsonError(buffer, std::get<std::string>(parsed));
            }
        }
        buffer.push_back('\n');
        // Written without flushing; the buffer may exceed FlushSize by one answer.
        if (buffer.size() >= FlushSize) {
            if (!WriteAll(out, buffer)) return WriteFailed();
            buffer.clear();
        }
    }
    if (!WriteAll(out, buffer) || std::fflush(out) != 0) return WriteFailed();
    return {};
}

}  // namespace velmora::cli
