#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis/SeriesGrid.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// A range of part values, bounds included: ohms or farads.
struct ValueRange {
    double min;
    double max;
};

// What a search takes: these series; ranges within these limits, each at most MaxRangeDecades
// wide (wider ones would only add sets nobody builds, and time); a list of 1 to MaxTop sets.
inline constexpr std::array<std::int32_t, 7> SearchableSeries = {3, 6, 12, 24, 48, 96, 192};
inline constexpr ValueRange ResistorLimits{1e-3, 1e12};
inline constexpr ValueRange CapacitorLimits{1e-18, 1};
inline constexpr int MaxRangeDecades = 8;
inline constexpr std::size_t MaxTop = 1000;
// Unless told otherwise: the ranges of parts one buys, and ten sets.
inline constexpr ValueRange DefaultResistorRange{100, 10e6};
inline constexpr ValueRange DefaultCapacitorRange{100e-12, 10e-6};
inline constexpr std::size_t DefaultTop = 10;

// Where the search looks: resistors from E-`er` within [rMin, rMax], capacitors from E-`ec`
// within [cMin, cMax], bounds included (to a relative 1e-9). Members are the doubles nearest
// their decimal values (StandardValue), in every decade.
struct SearchSpace {
    std::int32_t er = 24;
    std::int32_t ec = 12;
    double rMin = DefaultResistorRange.min;
    double rMax = DefaultResistorRange.max;
    double cMin = DefaultCapacitorRange.min;
    double cMax = DefaultCapacitorRange.max;
};

// The least factor of ResistorsNearZref: 1 keeps the resistors at Zref itself.
inline constexpr double MinZrefFactor = 1;

// The space with its resistors kept within Zref/factor … Zref·factor as well (a set with 160 Ω
// next to 1.6 MΩ is rarely wanted); SearchError (Range, "resistor") when the factor is below
// MinZrefFactor or not finite, or when nothing of the resistor range is left; (NotPositive,
// "Zref") for a Zref that is not a positive number.
SearchSpace ResistorsNearZref(SearchSpace space, double zref, double factor);

// What the design command is asked for: a form, fo, Q, H and the reference impedance.
struct SearchRequest {
    FilterForm form = FilterForm::LowPass;
    double fo = 1000;
    double Q = 1;
    double H = 1;
    double zref = 10e3;
};

// One set of standard values, with its ideal analysis and its errors, all |x/x_req − 1|.
struct SearchHit {
    FilterParts parts{};  // the slot the form does not use is 0
    SecondOrder achieved{};
    double err = 0;     // the largest of the three
    double errFo = 0;
    double errQ = 0;
    double errH = 0;
    double second = 0;  // the second-largest of the three
    double zdist = 0;   // mean |log10(R/Zref)| over the form's resistors
};

struct SearchResult {
    std::vector<SearchHit> hits;  // best first; fewer than asked when the space holds fewer
    std::uint64_t evaluated = 0;  // sets analysed
    std::uint64_t faulted = 0;    // sets whose analysis faulted, left out
    std::uint64_t steps = 0;      // work done, see SearchStepBudget
    // False when the step budget ran out first: the hits are the best sets found until then,
    // and better ones may exist.
    bool complete = true;
};

// The work one search may do, in steps: a step for every pass and for every value a loop
// over a part visits (each set analysed is one), and AssessedSetSteps more for every set
// assessed in full for the list (its copy nearest Zref chosen and analysed in checked
// arithmetic), which costs about as much. Counted, not timed, so that the same request
// gives the same answer on every machine; the budget is spent in about half a second of a
// release build on the development machine, in the most costly searches known.
inline constexpr std::uint64_t SearchStepBudget = 10'000'000;
inline constexpr std::uint64_t AssessedSetSteps = 16;

// The largest error a reported set may have: just under 100 %, so that every bound on the
// parts stays finite (at exactly 100 % they would open to the whole space, and a request far
// out of reach, where every set is nearly 100 % off, would take the whole space's time).
inline constexpr double MaxListedError = 1 - 1e-9;

// Why a request or a space cannot be searched.
enum class SearchProblem {
    Series,        // a series not searchable
    Range,         // a range outside its limits, or with min > max
    RangeTooWide,  // a range over more than 8 decades
    NoneInRange,   // no member of the series within a range
    NotPositive,   // fo, Q, H or Zref not a positive number
    Top,           // top 0, or above MaxTop
};

// The request or the space cannot be searched; what() names the reason in a sentence, and
// problem and subject ("resistor", "capacitor", "fo", "Q", "H", "Zref" or empty) tell it
// apart for a translation.
class SearchError : public std::invalid_argument {
public:
    SearchError(SearchProblem problem, std::string subject, const std::string& message)
        : std::invalid_argument(message), problem(problem), subject(std::move(subject)) {}
    SearchProblem problem;
    std::string subject;
};

// Ranking: by err; ties (within 1e-12) by the second-largest error, then by zdist (within
// 1e-12), then by the parts' values R1, R2, R3, C1, C2, C3 ascending.
bool RanksBefore(const SearchHit& a, const SearchHit& b);

// The errors and ranking keys of a set for a request; ArithmeticFault when its analysis faults.
SearchHit AssessParts(const SearchRequest& request, const FilterParts& parts);

// The standard values of a search space, prepared once for any number of requests.
// Immutable after construction, so one instance may serve several threads.
class StandardValueSearch {
public:
    // SearchError unless both series are searchable and each range lies within its limits,
    // min ≤ max ≤ 10^MaxRangeDecades · min.
    explicit StandardValueSearch(const SearchSpace& space);

    // The `top` best sets of the whole space, exact: found by bounding, not by looking
    // near the ideal values alone. Sets that are impedance-scaled copies of each other
    // (every R × 10^k, every C × 10^−k) count once, as the copy nearest Zref. Sets whose
    // error exceeds MaxListedError (100 % off in fo, Q or H, within 1e-9) are not reported.
    // SearchError for fo, Q, H, Zref not positive and finite, or top outside 1 … MaxTop. A
    // search that would need more than `budget` steps ends there, with the best sets found so
    // far, marked incomplete.
    SearchResult Find(const SearchRequest& request, std::size_t top, std::uint64_t budget = SearchStepBudget) const;

    const SearchSpace& Space() const { return space_; }

    // The members within the ranges, by global index (for the plain reference enumeration).
    std::vector<double> Resistors() const;
    std::vector<double> Capacitors() const;

    struct Window {
        std::int64_t lo, hi;  // global indices of the members within a range
        std::vector<double> actual;
    };

private:
    SearchSpace space_;
    Window r_, c_;
    SeriesGrid rGrid_;  // canonical frames: the search's arithmetic, see StandardValueSearch.cpp
    SeriesGrid cGrid_;
    friend class SearchRun;
};

}  // namespace velmora::analysis
