#pragma once

#include <string>

#include "analysis/OpAmp.h"
#include "analysis/cascade/CascadeDesign.h"
#include "analysis/cascade/ChainAnalysis.h"

namespace velmora::cli {

// Everything cascade reports of a designed chain.
struct CascadeReport {
    cascade::CascadeDesign design;  // with stages
    double zref;  // ohms
    bool searched;  // the parts come from the standard-value search, not the design's rounding
    analysis::OpAmp opamp;
    cascade::ChainAnalysis analysis;
};

// One JSON object and a line end; numbers in the shortest text that reads back exactly.
std::string FormatCascadeJson(const CascadeReport& report);
// The stages as a table for people, and the summary lines; not the sweep.
std::string FormatCascadeTable(const CascadeReport& report);

// Whether every number the report would write is finite.
bool IsFinite(const CascadeReport& report);

}  // namespace velmora::cli
