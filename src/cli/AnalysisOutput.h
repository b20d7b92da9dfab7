#pragma once

#include <string>
#include <vector>

#include "analysis/Characteristics.h"
#include "analysis/OpAmp.h"
#include "analysis/Response.h"

namespace velmora::cli {

// Everything `response` reports for one set of parts.
struct ResponseReport {
    FilterForm form;
    FilterParts parts;  // the part the form lacks is not reported
    analysis::OpAmp opamp;
    analysis::Characteristics characteristics;
    std::vector<analysis::SweepPoint> sweep;
};

// One JSON object and a line end; numbers in the shortest text that reads back exactly.
std::string FormatJson(const ResponseReport& report);
// The characteristics in a few lines for people; not the sweep.
std::string FormatSummary(const ResponseReport& report);

// Whether every number the report would print is finite.
bool IsFinite(const ResponseReport& report);

}  // namespace velmora::cli
