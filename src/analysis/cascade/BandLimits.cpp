#include "analysis/cascade/BandLimits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/cascade/Bisect.h"
#include "analysis/cascade/MessageFigure.h"
#include "analysis/cascade/SectionResponse.h"

namespace velmora::cascade {

namespace {

// Normalised frequencies between which every loss from MinBandLimitsDb to
// MaxBandLimitsDb lies for every order (a first-order section loses 4e-200 dB at the
// lower end and 2000 dB at the upper); a stop-band edge further out counts as the upper end,
// which is past every figure band limits may ask.
constexpr double LowestEdge = 1e-100;
constexpr double HighestEdge = 1e100;

bool PositiveFinite(double x) { return x > 0 && std::isfinite(x); }

// The normalised frequency at which the response loses exactly ap: the ripple edge of a
// Chebyshev; elsewhere the loss rises steadily from 0 at DC, and the point is bisected.
double PassbandEdge(const Approximation& a, const std::vector<Section>& sections, double ap) {
    if (a.type == ApproximationType::Chebyshev) return RippleEdge(a);
    return Bisect([&](double w) { return LossDb(a, sections, w) < ap; }, LowestEdge, HighestEdge);
}

}  // namespace

std::optional<CascadeProblem> CheckBandLimits(FilterForm form, const BandLimits& spec) {
    const struct {
        double value;
        const char* name;
    } figures[] = {{spec.fp, "fp"}, {spec.ap, "ap"}, {spec.fs, "fs"}, {spec.as, "as"}};
    for (const auto& f : figures) {
        if (!PositiveFinite(f.value)) {
            return CascadeProblem{ProblemKind::NotPositive, f.name, std::string(f.name) + " must be a positive number"};
        }
    }
    if (form == FilterForm::LowPass && !(spec.fp < spec.fs)) {
        return CascadeProblem{ProblemKind::BandsReversed, "fs", "a low-pass filter needs fp below fs"};
    }
    if (form == FilterForm::HighPass && !(spec.fp > spec.fs)) {
        return CascadeProblem{ProblemKind::BandsReversed, "fs", "a high-pass filter needs fp above fs"};
    }
    for (const auto& f : {figures[1], figures[3]}) {
        if (f.value < MinBandLimitsDb || f.value > MaxBandLimitsDb) {
            return CascadeProblem{ProblemKind::LossOutOfRange, f.name,
                                  std::string(f.name) + " must lie between " + Figure(MinBandLimitsDb) + " and " +
                                      Figure(MaxBandLimitsDb) + " dB"};
        }
    }
    if (!(spec.ap < spec.as)) {
        return CascadeProblem{ProblemKind::LossOutOfRange, "ap", "ap must be below as"};
    }
    return std::nullopt;
}

OrderChoice ChooseOrder(FilterForm form, const Approximation& approximation, const BandLimits& spec) {
    // The stop-band edge relative to the pass-band edge, above 1 for both forms.
    const double ratio = form == FilterForm::LowPass ? spec.fs / spec.fp : spec.fp / spec.fs;
    OrderChoice choice;
    for (int order = MinOrder; order <= MaxOrder; ++order) {
        if (!OffersOrder(approximation.type, order)) continue;
        Approximation a = approximation;
        a.order = order;
        a.rippleDb = approximation.type == ApproximationType::Chebyshev ? spec.ap : 0;
        const std::vector<Section> sections = NormalisedSections(a);
        const double wp = PassbandEdge(a, sections, spec.ap);
        choice.order = order;
        choice.rippleDb = a.rippleDb;
        // The low-pass prototype's ω is f/fc; the high-pass one's fc/f.
        choice.fc = form == FilterForm::LowPass ? spec.fp / wp : spec.fp * wp;
        choice.attenuationAtFsDb = LossDb(a, sections, std::min(wp * ratio, HighestEdge));
        choice.met = choice.attenuationAtFsDb >= spec.as;
        if (choice.met) break;
    }
    return choice;
}

}  // namespace velmora::cascade
