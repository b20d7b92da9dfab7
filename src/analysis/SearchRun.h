#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "analysis/StandardValueSearch.h"

namespace velmora::analysis {

// One bounded pass of the search over the whole space: every set whose error can still be
// at most min(cap, the N-th result's) is analysed; the others are skipped by bounding each
// part to the interval in which it can still reach that error.
//
// The arithmetic runs in a canonical frame: capacitor combinations are taken once per
// impedance-scaling class, with C2 in the decade [1, 10) of the capacitor grid, and the
// resistors scaled with them. A set found there is mapped back to the copy (a shift t of
// whole decades: C × 10^t, R × 10^−t) that lies within the ranges and is nearest Zref,
// and analysed again with the real members before it enters the list.
class SearchRun {
public:
    SearchRun(const StandardValueSearch& search, const SearchRequest& request, std::size_t top, double cap,
              SearchResult& result);

    void LowPass();
    void HighPass();

private:
    static constexpr std::int64_t None = INT64_MIN;  // the index of a part the form lacks

    bool Full() const { return result_.hits.size() == top_; }
    double Limit() const;  // the error a set must not exceed, slack included
    // Index range of the canonical members within [lo, hi] (relative slack) and a window.
    std::pair<std::int64_t, std::int64_t> Span(const SeriesGrid& grid, double lo, double hi, std::int64_t winLo,
                                               std::int64_t winHi) const;
    // Analyses a canonical set (indices R1 R2 R3, C1 C2 C3) whose capacitors allow the
    // shifts tLo … tHi, and enters the best in-range copy when it can make the list.
    void Consider(const std::array<std::int64_t, 3>& r, const std::array<std::int64_t, 3>& c, std::int64_t tLo,
                  std::int64_t tHi);
    void Insert(const SearchHit& hit);

    const StandardValueSearch& s_;
    const SearchRequest& request_;
    std::size_t top_;
    double cap_;
    SearchResult& result_;
    double w_;
    std::int64_t nR_, nC_;
    std::int64_t spanC_;  // the capacitor window's width in indices
};

}  // namespace velmora::analysis
