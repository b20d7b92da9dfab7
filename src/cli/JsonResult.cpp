/*
 * Writes the result of a request, or the error of a batch line, as one JSON object through
 * JsonWriter with its default shortest numbers. A result's keys always come in the same order:
 * command, form, outcome, message, then each field in FieldTable order, each value in ValueKeys
 * order, and last the report.
 */
#include "cli/JsonResult.h"

#include "cli/JsonWriter.h"

namespace velmora::cli {

namespace {

// Any outcome that is neither Ok nor Warning reads "fault".
std::string_view OutcomeName(CommandOutcome outcome) {
    switch (outcome) {
    case CommandOutcome::Ok:
        return "ok";
    case CommandOutcome::Warning:
        return "warning";
    case CommandOutcome::Fault:
        break;
    }
    return "fault";
}

// Transfer is the only other command, and it is named "tf".
std::string_view CommandName(CliCommand command) { return command == CliCommand::Design ? "design" : "tf"; }

}  // namespace

void AppendJsonResult(std::string& out, const CliRequest& request, const CliResult& result) {
    JsonWriter json(out);
    json.BeginObject()
        .Member("command", CommandName(request.command))
        .Member("form", FormName(request.form))
        .Member("outcome", OutcomeName(result.outcome))
        .Member("message", std::u16string_view(result.message));
    json.Key("fields").BeginObject();
    // result.fields is indexed by FieldTable position, so both must list the fields in the same
    // order.
    for (std::size_t i = 0; i < FieldTable.size(); ++i) json.Member(FieldTable[i].key, std::u16string_view(result.fields[i]));
    json.EndObject();
    json.Key("values").BeginObject();
    // A value with none, such as the part a form does not use, is written as null.
    for (std::size_t i = 0; i < ValueKeys.size(); ++i) json.Member(ValueKeys[i], result.values[i]);
    json.EndObject();
    json.Member("report", std::u16string_view(result.report)).EndObject();
}

void AppendJsonError(std::string& out, std::string_view why) {
    JsonWriter(out).BeginObject().Member("outcome", "error").Member("message", why).EndObject();
}

}  // namespace velmora::cli
