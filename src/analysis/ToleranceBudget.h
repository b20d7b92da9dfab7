#pragma once

#include <array>

#include "analysis/Sensitivity.h"
#include "analysis/Tolerance.h"

namespace velmora::analysis {

// The linear estimate of how the parts' tolerances spread one quantity: a part within ±tol
// moves it by about ±S·tol (S the normalised sensitivity), the parts are independent, so the
// estimate of the quantity's spread is the root-sum-square of those, and each part's share of
// it is its (S·tol)² over the sum of squares.
struct SpreadBudget {
    std::array<double, PartCount> share{};  // by Part, adding up to 1; all 0 when nothing spreads
    double rss = 0;                         // relative, in the tolerances' sense: 0.02 is ±2 %
};

struct ToleranceBudget {
    SpreadBudget fo, Q, H;
};

// The budgets of fo, Q and H over the form's parts, each at its PartTolerance.
ToleranceBudget BudgetOf(FilterForm form, const Sensitivities& sensitivities, const Tolerances& tol);

}  // namespace velmora::analysis
