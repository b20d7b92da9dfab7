#include "analysis/PartDrawer.h"

#include "analysis/PartIndex.h"

namespace velmora::analysis {

PartDrawer::PartDrawer(FilterForm form, const FilterParts& nominal, const Tolerances& tol)
    : nominal_(nominal), unused_(UnusedPart(form)), dist_(tol.dist) {
    for (const Part p : FormParts(form)) {
        const double t = IsResistor(p) ? tol.r : tol.c;
        slots_.push_back({p, PartValue(nominal, p), tol.dist == Distribution::Uniform ? t : t / 3});
    }
}

double PartDrawer::NextNormal(RandomStream& random) {
    if (nextNormal_ == normals_.size()) {
        random.Normals(normals_);
        nextNormal_ = 0;
    }
    return normals_[nextNormal_++];
}

void PartDrawer::Draw(RandomStream& random, std::size_t count, SecondOrderBatch& batch) {
    const std::size_t first = batch.Size();
    double* unused = batch.Column(unused_);
    for (std::size_t j = first; j < first + count; ++j) unused[j] = PartValue(nominal_, unused_);
    for (std::size_t j = first; j < first + count; ++j) {
        for (const Slot& s : slots_) {
            double v = 0;
            do {
                v = dist_ == Distribution::Uniform ? s.nominal * (1 + s.tol * (random.Uniform() * 2 - 1))
                                                   : s.nominal * (1 + s.tol * NextNormal(random));
            } while (!(v > 0) && s.nominal > 0);
            batch.Column(s.part)[j] = v;
        }
    }
    batch.Added(count);
}

}  // namespace velmora::analysis
