#include "analysis/cascade/SectionResponse.h"

#include <cmath>

namespace velmora::cascade {

double SectionGainDb(const Section& section, double w) {
    const double x = w / section.f0;
    // hypot: no square overflows far into the stop band.
    if (section.kind == SectionKind::FirstOrder) return -20 * std::log10(std::hypot(1.0, x));
    return -20 * std::log10(std::hypot(1 - x * x, x / section.Q));
}

double SectionsGainDb(const std::vector<Section>& sections, double w) {
    double db = 0;
    for (const Section& s : sections) db += SectionGainDb(s, w);
    return db;
}

double PassbandPeakDb(const Approximation& a) {
    return a.type == ApproximationType::Chebyshev && a.order % 2 == 0 ? a.rippleDb : 0;
}

double LossDb(const Approximation& a, const std::vector<Section>& sections, double w) {
    return PassbandPeakDb(a) - SectionsGainDb(sections, w);
}

}  // namespace velmora::cascade
