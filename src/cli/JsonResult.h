#pragma once

#include <string>
#include <string_view>

#include "cli/CliRequest.h"

namespace velmora::cli {

// The result of one request as a single-line JSON object (no line end):
// {"command","form","outcome","message","fields":{...},"values":{...},"report"}.
// Numbers are the shortest text that reads back as the same double; non-finite ones are null.
void AppendJsonResult(std::string& out, const CliRequest& request, const CliResult& result);

// {"outcome":"error","message":...} for a batch line that is not a valid request.
void AppendJsonError(std::string& out, std::string_view why);

}  // namespace velmora::cli
