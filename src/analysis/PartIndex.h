#pragma once

#include "filter/FormParts.h"

// The part vocabulary under the names the analysis used before it moved beside the value
// types; kept while code written against those names is merged, then removed.
namespace velmora::analysis {
using velmora::FormParts;
using velmora::IsCapacitor;
using velmora::IsResistor;
using velmora::Part;
using velmora::PartCount;
using velmora::PartName;
using velmora::ValueOf;
constexpr double& PartValue(FilterParts& parts, Part p) { return ValueOf(parts, p); }
constexpr double PartValue(const FilterParts& parts, Part p) { return ValueOf(parts, p); }
}  // namespace velmora::analysis
