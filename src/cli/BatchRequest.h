#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "cli/CliRequest.h"

namespace velmora::cli {

// A request read from one batch line, or why the line is not one.
using BatchLine = std::variant<CliRequest, std::string>;

// {"command": "design"|"tf", "form": "LPF"|"HPF" (default "LPF"), and field keys with string
// values}. Anything else is an error with its reason.
BatchLine ParseBatchLine(std::string_view line);

// Every non-blank input line gives exactly one output line: the request's JSON result, or an
// error object. Output is buffered, not flushed per line.
void RunBatch(std::istream& in, std::ostream& out);

}  // namespace velmora::cli
