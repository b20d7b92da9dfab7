#include "analysis/StandardValueSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "analysis/PartIndex.h"
#include "analysis/SearchRun.h"
#include "notation/ESeries.h"

namespace velmora::analysis {

namespace {

constexpr double Tie = 1e-12;
constexpr std::array<std::int32_t, 7> SearchableSeries = {3, 6, 12, 24, 48, 96, 192};

// Wider ranges would only add sets nobody builds, and time.
constexpr double MaxRangeRatio = 1e8;

void CheckSeries(std::int32_t n, const char* which) {
    if (std::find(SearchableSeries.begin(), SearchableSeries.end(), n) == SearchableSeries.end()) {
        throw SearchError(SearchProblem::Series, which,
                          "the " + std::string(which) + " series must be one of 3, 6, 12, 24, 48, 96, 192 (got " +
                              std::to_string(n) + ")");
    }
}

void CheckRange(double lo, double hi, double floor, double ceiling, const char* which) {
    if (!(lo >= floor && hi <= ceiling && lo <= hi)) {
        throw SearchError(SearchProblem::Range, which,
                          "the " + std::string(which) + " range must lie within its limits with min <= max");
    }
    if (hi > lo * MaxRangeRatio * (1 + 1e-9)) {
        throw SearchError(SearchProblem::RangeTooWide, which, "the " + std::string(which) + " range spans more than 8 decades");
    }
}

// The members of E-n within [lo, hi] (relative slack 1e-9).
StandardValueSearch::Window MakeWindow(std::int32_t n, double lo, double hi) {
    const auto firstDecade = static_cast<std::int64_t>(std::floor(std::log10(lo))) - 1;
    const auto lastDecade = static_cast<std::int64_t>(std::ceil(std::log10(hi))) + 1;
    StandardValueSearch::Window w{0, -1, {}};
    for (std::int64_t d = firstDecade; d <= lastDecade; ++d) {
        for (std::int32_t k = 0; k < n; ++k) {
            const double v = StandardValue(k, n, d);
            if (v < lo * (1 - 1e-9) || v > hi * (1 + 1e-9)) continue;
            if (w.actual.empty()) w.lo = d * n + k;
            w.hi = d * n + k;
            w.actual.push_back(v);
        }
    }
    return w;
}

// The canonical capacitor frame has C2 in [1, 10) and the others within the window's width
// of it; resistors shift with every decade the capacitors can be moved by.
SeriesGrid CapacitorGrid(std::int32_t n, std::int64_t span) { return SeriesGrid(n, -span - 1, n + span + 1); }

SeriesGrid ResistorGrid(std::int32_t nR, const StandardValueSearch::Window& r, std::int32_t nC,
                        const StandardValueSearch::Window& c) {
    const std::int64_t span = c.hi - c.lo;
    const std::int64_t tMin = FloorDiv(c.lo - (nC + span), nC);
    const std::int64_t tMax = CeilDiv(c.hi + span, nC);
    return SeriesGrid(nR, r.lo + tMin * nR - 1, r.hi + tMax * nR + 1);
}

const StandardValueSearch::Window& NonEmpty(const StandardValueSearch::Window& w, const char* which) {
    if (w.actual.empty()) {
        throw SearchError(SearchProblem::NoneInRange, which, std::string("no ") + which + " of the series lies within the range");
    }
    return w;
}

}  // namespace

bool RanksBefore(const SearchHit& a, const SearchHit& b) {
    if (std::fabs(a.err - b.err) > Tie) return a.err < b.err;
    if (std::fabs(a.second - b.second) > Tie) return a.second < b.second;
    if (std::fabs(a.zdist - b.zdist) > Tie) return a.zdist < b.zdist;
    const auto key = [](const FilterParts& p) { return std::array{p.R1, p.R2, p.R3, p.C1, p.C2, p.C3}; };
    return key(a.parts) < key(b.parts);
}

SearchHit AssessParts(const SearchRequest& request, const FilterParts& parts) {
    SearchHit hit;
    hit.parts = parts;
    hit.achieved = AnalyseParts(request.form, parts);
    hit.errFo = std::fabs(hit.achieved.fo / request.fo - 1);
    hit.errQ = std::fabs(hit.achieved.Q / request.Q - 1);
    hit.errH = std::fabs(hit.achieved.H / request.H - 1);
    std::array<double, 3> e = {hit.errFo, hit.errQ, hit.errH};
    std::sort(e.begin(), e.end());
    hit.err = e[2];
    hit.second = e[1];
    const double logZref = std::log10(request.zref);
    double sum = 0;
    int count = 0;
    for (const Part p : FormParts(request.form)) {
        if (!IsResistor(p)) continue;
        sum += std::fabs(std::log10(PartValue(parts, p)) - logZref);
        ++count;
    }
    hit.zdist = sum / count;
    return hit;
}

StandardValueSearch::StandardValueSearch(const SearchSpace& space)
    : space_((CheckSeries(space.er, "resistor"), CheckSeries(space.ec, "capacitor"),
              CheckRange(space.rMin, space.rMax, 1e-3, 1e12, "resistor"),
              CheckRange(space.cMin, space.cMax, 1e-18, 1, "capacitor"), space)),
      r_(NonEmpty(MakeWindow(space.er, space.rMin, space.rMax), "resistor")),
      c_(NonEmpty(MakeWindow(space.ec, space.cMin, space.cMax), "capacitor")),
      rGrid_(ResistorGrid(space.er, r_, space.ec, c_)),
      cGrid_(CapacitorGrid(space.ec, c_.hi - c_.lo)) {}

std::vector<double> StandardValueSearch::Resistors() const { return r_.actual; }
std::vector<double> StandardValueSearch::Capacitors() const { return c_.actual; }

SearchResult StandardValueSearch::Find(const SearchRequest& request, std::size_t top) const {
    for (const auto& [value, name] : {std::pair{request.fo, "fo"}, std::pair{request.Q, "Q"}, std::pair{request.H, "H"},
                                      std::pair{request.zref, "Zref"}}) {
        if (!(value > 0 && std::isfinite(value))) {
            throw SearchError(SearchProblem::NotPositive, name, std::string(name) + " must be a positive number");
        }
    }
    if (top == 0) throw SearchError(SearchProblem::NoneAsked, "", "at least one result must be asked for");

    // Bounded passes with a growing cap on the error: a pass that finds fewer than `top`
    // sets within its cap says nothing about the sets beyond it, so the next one widens it.
    SearchResult result;
    for (double cap = 0.01;; cap = std::min(cap * 4, MaxListedError)) {
        result.hits.clear();
        result.hits.reserve(top + 1);
        result.faulted = 0;
        SearchRun run(*this, request, top, cap, result);
        if (request.form == FilterForm::LowPass) {
            run.LowPass();
        } else {
            run.HighPass();
        }
        if (result.hits.size() == top || cap >= MaxListedError) break;
    }
    return result;
}

}  // namespace velmora::analysis
