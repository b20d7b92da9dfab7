#pragma once

#include "analysis/Tolerance.h"
#include "analysis/ToleranceBudget.h"
#include "filter/FilterParts.h"

class QTableWidget;

namespace velmora {

// The tables of the ばらつき tab.

// The spread of fo, Q and H: a row per figure (nominal, mean, σ, the Monte Carlo's minimum,
// 2.5 %, 97.5 % and maximum, the corners' minimum and maximum), a column for each quantity
// and one for its deviation from nominal in percent (σ: relative to nominal).
QTableWidget* NewSpreadTable();
void ShowNominal(QTableWidget& table, const SecondOrder& nominal);
void ShowSpread(QTableWidget& table, const SecondOrder& nominal, const analysis::MonteCarloResult& mc,
                const analysis::CornerResult& corners);
// Empties every row but the nominal one.
void ClearSpread(QTableWidget& table);

// Each part's share of the spread of fo, Q and H (analysis/ToleranceBudget.h): a row per
// quantity, a column per part of the form and the estimate of the spread, ± in percent.
QTableWidget* NewShareTable();
void ShowShares(QTableWidget& table, FilterForm form, const analysis::ToleranceBudget& budget);

}  // namespace velmora
