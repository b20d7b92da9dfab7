#pragma once

#include <vector>

namespace velmora::cascade {

enum class ApproximationType { Butterworth, Bessel, Chebyshev, LinkwitzRiley };

// The type's name as the netlist's comment and a command line write it: "Butterworth",
// "Bessel", "Chebyshev", "Linkwitz-Riley".
const char* TypeName(ApproximationType type);

// What fc means for a Bessel response; the Q values are the same in all three, only the
// frequency scale differs.
enum class BesselNorm {
    Magnitude,  // −3.0103 dB at fc
    Delay,      // group delay at DC 1/(2π·fc)
    Phase,      // the Butterworth response's high-frequency asymptote
};

// What fc means for a Chebyshev response.
enum class ChebyshevCutoff {
    RippleEdge,    // the gain r dB under the pass-band peak, where the ripple band ends
    MinusThreeDb,  // the gain 3.0103 dB under the pass-band peak
};

// An all-pole low-pass response of a given order, its cut-off at 1 rad/s in the sense of
// its type (the high-pass comes from it by s → 1/s).
struct Approximation {
    ApproximationType type = ApproximationType::Butterworth;
    int order = 2;
    double rippleDb = 1;  // Chebyshev only
    BesselNorm besselNorm = BesselNorm::Magnitude;
    ChebyshevCutoff chebyshevCutoff = ChebyshevCutoff::RippleEdge;
};

// Orders every type offers; Linkwitz–Riley offers the even ones up to MaxLinkwitzRileyOrder.
inline constexpr int MinOrder = 1;
inline constexpr int MaxOrder = 10;
inline constexpr int MaxLinkwitzRileyOrder = 8;
// The Chebyshev ripple range in dB. Its top stays under 3.0103 dB, so that the −3.0103 dB
// point always lies beyond the ripple band.
inline constexpr double MinRippleDb = 0.01;
inline constexpr double MaxRippleDb = 3;

// 10·log10(2): the loss in dB at the half-power point.
inline constexpr double HalfPowerDb = 3.0102999566398120;

// Whether the type offers the order (Linkwitz–Riley: 2, 4, 6, 8; the others 1 … 10) and,
// for Chebyshev, whether the ripple lies in MinRippleDb … MaxRippleDb.
bool OffersOrder(ApproximationType type, int order);
bool RippleInRange(double rippleDb);

enum class SectionKind { FirstOrder, SecondOrder };

// One factor of the normalised response: a real pole at −f0 (first-order) or a complex pair
// with natural frequency f0 and quality factor Q (second-order), f0 relative to the cut-off.
// Q is 0 for a first-order section.
struct Section {
    SectionKind kind;
    double f0;
    double Q;
};

// Where the ripple band of a Chebyshev response ends, relative to its cut-off: 1 when fc is
// the ripple edge, below 1 when fc is the −3.0103 dB point.
double RippleEdge(const Approximation& chebyshev);

// The sections of the low-pass response, from its poles: first-order sections first, then
// the pairs by ascending Q. The order and ripple must be offered (see above).
std::vector<Section> NormalisedSections(const Approximation& approximation);

}  // namespace velmora::cascade
