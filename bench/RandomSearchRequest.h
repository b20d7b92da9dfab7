#pragma once

#include <cmath>

#include "analysis/RandomStream.h"
#include "analysis/StandardValueSearch.h"

namespace velmora::analysis {

// One request of the search benchmarks' mix, drawn in this order: fo log-uniform 10 Hz …
// 100 kHz, Q 0.3 … 5, H 0.1 … 10, Zref log-uniform 1k … 100k.
inline SearchRequest RandomSearchRequest(RandomStream& random, FilterForm form) {
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, random.Uniform()); };
    SearchRequest r;
    r.form = form;
    r.fo = logUniform(10, 100e3);
    r.Q = 0.3 + 4.7 * random.Uniform();
    r.H = 0.1 + 9.9 * random.Uniform();
    r.zref = logUniform(1e3, 100e3);
    return r;
}

}  // namespace velmora::analysis
