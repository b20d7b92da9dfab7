#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/CliRequest.h"

namespace velmora::cli {

enum class AnalysisCommand { Response, Spice };
enum class ResponseFormat { Summary, Csv, Json };

// A response or spice run as typed: texts are kept as given and read by RunAnalysis, which
// names the option of any text it cannot use.
struct AnalysisOptions {
    AnalysisCommand command = AnalysisCommand::Response;
    FilterForm form = FilterForm::LowPass;
    // The five parts of the form by key ("r1" ... "c3"), or the design's texts after --design.
    std::array<std::optional<std::string>, 6> parts;
    std::optional<CliRequest> design;
    std::optional<std::string> gbw, a0, from, to, points, perDecade;
    ResponseFormat format = ResponseFormat::Summary;
};

// Reads the arguments of `response` or `spice` (args[0] is the command): an options record,
// or a usage error naming the option.
std::variant<AnalysisOptions, std::string> ParseAnalysisCommandLine(const std::vector<std::string>& args);

bool IsAnalysisCommand(const std::string& command);

// The two commands' synopsis, shown with their usage errors; and their part of --help.
std::string AnalysisUsage();
std::string AnalysisHelp();

}  // namespace velmora::cli
