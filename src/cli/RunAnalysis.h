#pragma once

#include <string>

#include "cli/AnalysisCommandLine.h"

namespace velmora::cli {

struct AnalysisRun {
    enum class End { Ok, Warning, Fault, Usage };
    End end = End::Ok;
    std::string out;      // what goes to standard output when Ok
    std::string message;  // the warning, fault or usage error otherwise
};

// Reads the options' texts (ParseEng for values), runs the design if asked for, then the
// response or the netlist. Bad texts give a Usage end naming the option; nothing non-finite
// is ever written: a computation that leaves the double range ends as a Fault.
AnalysisRun RunAnalysis(const AnalysisOptions& options);

}  // namespace velmora::cli
