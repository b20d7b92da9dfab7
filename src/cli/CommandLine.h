#pragma once

#include <string>
#include <variant>
#include <vector>

#include "cli/AnalysisCommandLine.h"
#include "cli/CliRequest.h"

namespace velmora::cli {

// The synopsis, shown with every usage error; --help adds HelpText after it.
extern const char* const UsageText;
extern const char* const HelpText;

struct ShowHelp {};
struct ShowVersion {};
struct RunBatchMode {};
struct RunSingle {
    CliRequest request;
    bool json = false;
    bool crlf = false;
};
struct RunAnalysisMode {
    AnalysisOptions options;
};
struct UsageError {
    std::string why;
    std::string usage = UsageText;  // shown after the message
};

using Invocation = std::variant<ShowHelp, ShowVersion, RunBatchMode, RunSingle, RunAnalysisMode, UsageError>;

// Reads the arguments after the program name. Option values are UTF-8 field texts; both
// "--fo 1k" and "--fo=1k" are accepted.
Invocation ParseCommandLine(const std::vector<std::string>& args);

}  // namespace velmora::cli
