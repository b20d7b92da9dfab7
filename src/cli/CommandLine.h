#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cli/CliRequest.h"

namespace velmora::cli {

struct ShowHelp {};
struct ShowVersion {};
struct RunBatchMode {};
struct RunSingle {
    CliRequest request;
    bool json = false;
    bool crlf = false;
};
struct UsageError {
    std::string why;
};

using Invocation = std::variant<ShowHelp, ShowVersion, RunBatchMode, RunSingle, UsageError>;

// Reads the arguments after the program name. Option values are UTF-8 field texts; both
// "--fo 1k" and "--fo=1k" are accepted.
Invocation ParseCommandLine(const std::vector<std::string>& args);

// The synopsis, shown with every usage error; --help adds HelpText after it.
extern const char* const UsageText;
extern const char* const HelpText;

}  // namespace velmora::cli
