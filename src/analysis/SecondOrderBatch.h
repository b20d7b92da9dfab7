#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "filter/FilterParts.h"
#include "filter/FormParts.h"

namespace velmora::analysis {

// Sets of parts of one form, analysed a batch at a time for a Monte Carlo run: fo, Q and H as
// AnalyseParts gives them, bit for bit, with the sets whose analysis faults left out and
// counted. A set whose used parts all lie within PlainRange cannot fault: its formulas run in
// plain arithmetic over the whole batch, which the compiler turns into vector instructions;
// any other set goes through AnalyseParts and its checks.
class SecondOrderBatch {
public:
    static constexpr std::size_t Capacity = 256;
    // Within these bounds (2^−100 … 2^100) a product of four parts, and every quotient and sum
    // of the formulas, stays a normal number: nothing overflows, underflows to zero or divides
    // by zero.
    static constexpr double PlainMin = 0x1p-100;
    static constexpr double PlainMax = 0x1p100;

    explicit SecondOrderBatch(FilterForm form) : form_(form) {}

    // Adds a set; true when the batch is full and must be analysed before the next.
    bool Add(const FilterParts& parts);
    // Sets written straight into the columns: a drawer writes part p of the sets Size() …
    // Size() + count − 1 (count ≤ Room()) at Column(p), every column, then calls Added(count).
    std::size_t Size() const { return size_; }
    std::size_t Room() const { return Capacity - size_; }
    double* Column(Part p) { return parts_[static_cast<std::size_t>(p)].data(); }
    void Added(std::size_t count);
    // Appends fo, Q and H of every set added since the last call, in order, leaving out those
    // whose analysis faults; returns how many it left out. The batch is empty afterwards.
    std::size_t Analyse(std::vector<double>& fo, std::vector<double>& Q, std::vector<double>& H);

private:
    void AnalysePlain();

    FilterForm form_;
    std::size_t size_ = 0;
    bool plain_ = true;  // every set so far lies within the plain range
    // The six parts column by column (R1 R2 R3 C1 C2 C3), and the results of the plain path.
    std::array<std::array<double, Capacity>, 6> parts_{};
    std::array<double, Capacity> fo_{}, Q_{}, H_{};
};

}  // namespace velmora::analysis
