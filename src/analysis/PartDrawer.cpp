/*
 * Fills a batch's part columns with random sets drawn around the nominal values. The constructor
 * gives each of the form's parts a slot with its nominal value and spread. Draw writes the unused
 * part's nominal value into each new row, then draws the parts of each set in slot order, one loop
 * per distribution. Normal values come from a buffer that is refilled from the stream whenever it
 * runs out.
 */
#include "analysis/PartDrawer.h"

#include <tuple>
#include <type_traits>

#include "filter/FormParts.h"

namespace velmora::analysis {

PartDrawer::PartDrawer(FilterForm form, const FilterParts& nominal, const Tolerances& tol)
    : nominal_(nominal), unused_(UnusedPart(form)), dist_(tol.dist) {
    const auto& used = FormParts(form);
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(used)>> == std::tuple_size_v<decltype(slots_)>);
    for (std::size_t i = 0; i < used.size(); ++i) {
        const Part p = used[i];
        const double t = PartTolerance(p, tol);
        // Uniform draws use t as the half-width; normal draws use t/3 as σ, so t is 3σ.
        slots_[i] = {p, ValueOf(nominal, p), tol.dist == Distribution::Uniform ? t : t / 3};
    }
}

double PartDrawer::NextNormal(RandomStream& random) {
    // nextNormal_ starts at the buffer's size, so the first call fills the buffer.
    if (nextNormal_ == normals_.size()) {
        random.Normals(normals_);
        nextNormal_ = 0;
    }
    return normals_[nextNormal_++];
}

template <class Drawing>
double PartDrawer::Positive(const Slot& s, Drawing draw) {
    double v = draw();
    while (!(v > 0) && s.nominal > 0) [[unlikely]] v = draw();
    return v;
}

void PartDrawer::Draw(RandomStream& random, std::size_t count, SecondOrderBatch& batch) {
    const std::size_t first = batch.Size();
    double* unused = batch.Column(unused_);
    for (std::size_t j = first; j < first + count; ++j) unused[j] = ValueOf(nominal_, unused_);
    std::array<double*, std::tuple_size_v<decltype(slots_)>> columns{};
    for (std::size_t i = 0; i < slots_.size(); ++i) columns[i] = batch.Column(slots_[i].part);
    // One loop per distribution, the parts of a set in turn.
    if (dist_ == Distribution::Uniform) {
        for (std::size_t j = first; j < first + count; ++j) {
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                const Slot& s = slots_[i];
                // Example: nominal 1000, tol 0.05, Uniform() of 0.75 gives 1000·(1 + 0.05·0.5) =
                // 1025.
                columns[i][j] = Positive(s, [&] { return s.nominal * (1 + s.tol * (random.Uniform() * 2 - 1)); });
            }
        }
    } else {
        for (std::size_t j = first; j < first + count; ++j) {
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                const Slot& s = slots_[i];
                columns[i][j] = Positive(s, [&] { return s.nominal * (1 + s.tol * NextNormal(random)); });
            }
        }
    }
    // Called only after the columns are written, so the batch's size moves past the rows just
    // filled.
    batch.Added(count);
}

}  // namespace velmora::analysis
