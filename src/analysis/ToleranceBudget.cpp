#include "analysis/ToleranceBudget.h"

#include <cmath>

namespace velmora::analysis {

namespace {

SpreadBudget Budget(FilterForm form, const std::array<double, PartCount>& s, const Tolerances& tol) {
    SpreadBudget budget;
    double sum = 0;
    for (const Part p : FormParts(form)) {
        const auto i = static_cast<std::size_t>(p);
        const double moved = s[i] * PartTolerance(p, tol);
        budget.share[i] = moved * moved;
        sum += budget.share[i];
    }
    budget.rss = std::sqrt(sum);
    if (sum > 0) {
        for (double& share : budget.share) share /= sum;
    }
    return budget;
}

}  // namespace

ToleranceBudget BudgetOf(FilterForm form, const Sensitivities& sensitivities, const Tolerances& tol) {
    return {Budget(form, sensitivities.fo, tol), Budget(form, sensitivities.Q, tol), Budget(form, sensitivities.H, tol)};
}

}  // namespace velmora::analysis
