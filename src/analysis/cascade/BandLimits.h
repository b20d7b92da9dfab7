#pragma once

#include <optional>

#include "analysis/cascade/Approximation.h"
#include "analysis/cascade/CascadeProblem.h"
#include "filter/FilterParts.h"

namespace velmora::cascade {

// A filter asked for by its bands: the pass band up to fp (low-pass; from fp for the
// high-pass) losing at most ap dB, the stop band from fs (up to fs) attenuated by at least
// as dB, both under the pass-band peak. Frequencies in hertz.
struct BandLimits {
    double fp = 0;
    double ap = 0;
    double fs = 0;
    double as = 0;
};

// The widest dB figures band limits may hold: every order offered can place a loss from
// MinBandLimitsDb to MaxBandLimitsDb within the range of a double.
inline constexpr double MinBandLimitsDb = 1e-6;
inline constexpr double MaxBandLimitsDb = 1000;

// Why the band limits cannot be met by any response: a frequency not positive and finite,
// fp and fs the wrong way round for the form, ap or as outside MinBandLimitsDb …
// MaxBandLimitsDb, or ap not below as. None when it is a valid band limits.
std::optional<CascadeProblem> CheckBandLimits(FilterForm form, const BandLimits& spec);

// The order band limits leads to, with the cut-off placed so that the loss at fp is
// exactly ap: for Butterworth, Bessel and Linkwitz–Riley the fc at which it is; for
// Chebyshev the ripple r = ap with its ripple edge at fp (fc = fp when fc is the ripple
// edge). When no offered order meets the stop band, `met` is false and the rest describe the
// highest order offered.
struct OrderChoice {
    bool met = false;
    int order = 0;
    double fc = 0;
    double rippleDb = 0;           // Chebyshev: ap; 0 for the other types
    double attenuationAtFsDb = 0;  // what that order reaches at fs
};

// The smallest order offered for the type (and Bessel normalisation, Chebyshev cut-off) of
// `approximation`, whose own order and ripple are not read. The band limits must pass
// CheckBandLimits; Chebyshev needs ap within the ripple range.
OrderChoice ChooseOrder(FilterForm form, const Approximation& approximation, const BandLimits& spec);

}  // namespace velmora::cascade
