#include "filter/FilterParts.h"

namespace velmora {

namespace {

// The parts as checked numbers, so each formula reads as written.
struct CheckedParts {
    explicit CheckedParts(const FilterParts& p) : R1(p.R1), R2(p.R2), R3(p.R3), C1(p.C1), C2(p.C2), C3(p.C3) {}
    Real R1, R2, R3, C1, C2, C3;
};

}  // namespace

double NaturalFrequency(FilterForm form, const FilterParts& parts) {
    const CheckedParts p(parts);
    if (form == FilterForm::LowPass) return Real(1 / (sqrt(p.C1 * p.C2 * p.R2 * p.R3) * TwoPi)).value();
    return Real(1 / (sqrt(p.C2 * p.C3 * p.R1 * p.R2) * TwoPi)).value();
}

double QualityFactor(FilterForm form, const FilterParts& parts) {
    const CheckedParts p(parts);
    // The product under the root is formed again here, in this formula's own order.
    if (form == FilterForm::LowPass) {
        return Real(sqrt(p.C1 * p.C2 * p.R2 * p.R3) / (p.C2 * (p.R2 * p.R3 / p.R1 + p.R2 + p.R3))).value();
    }
    return Real(sqrt(p.R1 * p.R2 * p.C2 * p.C3) / (p.R1 * (p.C1 + p.C2 + p.C3))).value();
}

double PassbandGain(FilterForm form, const FilterParts& parts) {
    const CheckedParts p(parts);
    if (form == FilterForm::LowPass) return Real(p.R2 / p.R1).value();
    return Real(p.C1 / p.C2).value();
}

SecondOrder AnalyseParts(FilterForm form, const FilterParts& parts) {
    const double fo = NaturalFrequency(form, parts);
    const double Q = QualityFactor(form, parts);
    return {fo, Q, PassbandGain(form, parts)};
}

}  // namespace velmora
