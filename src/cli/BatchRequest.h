#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "cli/CliRequest.h"

namespace velmora::cli {

// A request read from one batch line, or why the line is not one.
using BatchLine = std::variant<CliRequest, std::string>;

// Longest batch line read; a longer one is answered with "line too long".
inline constexpr std::size_t MaxBatchLineBytes = std::size_t{1} << 20;
// Deepest nesting of arrays and objects read; a request itself is one flat object.
inline constexpr int MaxBatchNesting = 64;

// {"command": "design"|"tf", "form": "LPF"|"HPF" (default "LPF"), and field keys with string
// values}. Anything else is an error with its reason.
BatchLine ParseBatchLine(std::string_view line);

// How a batch run ended: after the last line, or at a failed read or write (errno kept).
struct BatchEnd {
    enum class Failure { None, Read, Write };
    Failure failure = Failure::None;
    int error = 0;
};

// Every non-blank input line gives exactly one output line: the request's JSON result, or an
// error object ("line too long" beyond maxLineBytes). Output is buffered, not flushed per
// line; it is flushed at the end. A failed write stops the run at once; after a failed read
// the results so far are still written.
BatchEnd RunBatch(std::FILE* in, std::FILE* out, std::size_t maxLineBytes = MaxBatchLineBytes);

}  // namespace velmora::cli
