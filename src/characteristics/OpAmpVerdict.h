#pragma once

#include <QString>

#include "analysis/OpAmp.h"
#include "filter/FilterParts.h"

namespace velmora {

// Plain words for an op-amp that moves the dominant pair's fo or Q beyond the band the GBW
// required keeps them in (analysis/OpAmpRequirement.h). Each is empty when there is nothing
// to say, and each throws ArithmeticFault where the analysis does.

// A0 alone moves fo or Q further than the band, whatever the GBW: by how much, and the A0
// it would take.
QString A0ShortfallText(FilterForm form, const FilterParts& parts, double a0);

// The op-amp's GBW lies below the GBW required for its A0: both, and how far fo and Q move
// with this op-amp.
QString GbwShortfallText(FilterForm form, const FilterParts& parts, const analysis::OpAmp& opamp);

}  // namespace velmora
