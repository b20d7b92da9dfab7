#pragma once

#include <vector>

#include "analysis/cascade/Approximation.h"

namespace velmora::cascade {

// The gain in dB of a section scaled to unity gain at DC, at ω relative to the cut-off:
// |1/(1 + jx)| or |1/(1 − x² + jx/Q)| with x = ω/f0. Finite for every ω up to 1e150.
double SectionGainDb(const Section& section, double w);

// The same of the product of the sections.
double SectionsGainDb(const std::vector<Section>& sections, double w);

// How far the pass-band peak of the unity-DC-gain response stands above its DC gain, in dB:
// the ripple r for an even-order Chebyshev (its DC gain lies at the bottom of the ripple),
// 0 for every other response.
double PassbandPeakDb(const Approximation& approximation);

// The loss under the pass-band peak, in dB, at ω relative to the cut-off.
double LossDb(const Approximation& approximation, const std::vector<Section>& sections, double w);

}  // namespace velmora::cascade
