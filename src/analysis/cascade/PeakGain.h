#pragma once

#include <vector>

#include "analysis/TransferFunction.h"
#include "filter/FilterParts.h"

namespace velmora::cascade {

// The highest gain in dB over all frequencies from the chain's input to the output of its
// `count`-th stage, the headroom a designer checks for clipping. The gain is sampled over
// [fLo, fHi] at 40 points per decade, or closer where the stages' largest Q makes narrower
// peaks (an eighth of the relative width 1/Q), every sampled local maximum refined by
// golden-section search between its neighbours, and the highest compared with the pass
// band's far limit (DC for the low-pass, infinite frequency for the high-pass), which the
// samples only approach.
double PeakGainDb(const std::vector<analysis::TransferFunction>& stages, std::size_t count, FilterForm form, double fLo,
                  double fHi, double largestQ);

}  // namespace velmora::cascade
