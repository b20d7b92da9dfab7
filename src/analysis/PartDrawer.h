#pragma once

#include <array>
#include <cstddef>

#include "analysis/RandomStream.h"
#include "analysis/SecondOrderBatch.h"
#include "analysis/Tolerance.h"

namespace velmora::analysis {

// Draws random sets of a form's parts straight into a batch's columns, value for value as
// DrawSample draws them from the same stream (set by set, the parts in the order R1 R2 R3 C1
// C2 C3, a non-positive draw drawn again). Normal values are taken from the stream a batch at
// a time; the stream is then ahead of the sets drawn, so it serves this drawer alone.
class PartDrawer {
public:
    PartDrawer(FilterForm form, const FilterParts& nominal, const Tolerances& tol);

    // Draws `count` (≤ batch.Room()) sets into the batch.
    void Draw(RandomStream& random, std::size_t count, SecondOrderBatch& batch);

private:
    struct Slot {
        Part part;
        double nominal;
        double tol;  // for the normal draw, tol/3: tol is 3σ
    };

    double NextNormal(RandomStream& random);
    // Part s of one set, drawn by `draw` until positive (unless its nominal value is not).
    template <class Drawing>
    static double Positive(const Slot& s, Drawing draw);

    FilterParts nominal_;
    Part unused_;  // keeps its nominal value
    Distribution dist_;
    std::array<Slot, 5> slots_{};  // the form's parts in drawing order
    std::array<double, 512> normals_{};
    std::size_t nextNormal_ = normals_.size();
};

}  // namespace velmora::analysis
