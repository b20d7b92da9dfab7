#include "analysis/Tolerance.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "analysis/PartDrawer.h"
#include "filter/FormParts.h"
#include "analysis/SecondOrderBatch.h"
#include "numeric/Real.h"

namespace velmora::analysis {

namespace {

void Widen(Extent& e, double v, bool first) {
    if (first) {
        e = {v, v};
    } else {
        e.min = std::min(e.min, v);
        e.max = std::max(e.max, v);
    }
}

constexpr std::size_t ProgressEvery = 1 << 14;

}  // namespace

double PartTolerance(Part p, const Tolerances& tol) {
    const double own = tol.own[static_cast<std::size_t>(p)];
    return own > 0 ? own : IsResistor(p) ? tol.r : tol.c;
}

CornerResult AnalyseCorners(FilterForm form, const FilterParts& nominal, const Tolerances& tol) {
    const auto& used = FormParts(form);
    CornerResult result;
    bool any = false;
    for (unsigned corner = 0; corner < (1u << used.size()); ++corner) {
        FilterParts parts = nominal;
        for (std::size_t i = 0; i < used.size(); ++i) {
            const double sign = (corner >> i) & 1u ? 1.0 : -1.0;
            ValueOf(parts, used[i]) = ValueOf(nominal, used[i]) * (1 + sign * PartTolerance(used[i], tol));
        }
        try {
            const SecondOrder r = AnalyseParts(form, parts);
            Widen(result.fo, r.fo, !any);
            Widen(result.Q, r.Q, !any);
            Widen(result.H, r.H, !any);
            any = true;
        } catch (const ArithmeticFault&) {
            ++result.faulted;
        }
    }
    if (!any) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        result.fo = result.Q = result.H = {nan, nan};
    }
    return result;
}

FilterParts DrawParts(RandomStream& random, std::span<const Part> used, const FilterParts& nominal,
                      const Tolerances& tol) {
    FilterParts parts = nominal;
    for (const Part p : used) {
        const double t = PartTolerance(p, tol);
        const double x = ValueOf(nominal, p);
        double v = 0;
        do {
            v = tol.dist == Distribution::Uniform ? x * (1 + t * (random.Uniform() * 2 - 1))
                                                  : x * (1 + t / 3 * random.Normal());
        } while (!(v > 0) && x > 0);
        ValueOf(parts, p) = v;
    }
    return parts;
}

FilterParts DrawSample(RandomStream& random, FilterForm form, const FilterParts& nominal, const Tolerances& tol) {
    return DrawParts(random, FormParts(form), nominal, tol);
}

SampleCount RunSampleLoop(std::size_t samples, std::uint64_t seed, const RunControl& control,
                          std::size_t progressEvery, const std::function<bool(RandomStream&)>& sample) {
    RandomStream random(seed);
    SampleCount count;
    for (std::size_t i = 0; i < samples; ++i) {
        if (i % progressEvery == 0 && i > 0) {
            if (control.cancel && control.cancel->load(std::memory_order_relaxed)) {
                count.cancelled = true;
                break;
            }
            if (control.progress) control.progress(i, samples);
        }
        ++count.samples;
        try {
            if (!sample(random)) ++count.faulted;
        } catch (const ArithmeticFault&) {
            ++count.faulted;
        }
    }
    if (control.progress && !count.cancelled) control.progress(count.samples, samples);
    return count;
}

SampleCount RunSamples(FilterForm form, const FilterParts& nominal, const Tolerances& tol, std::size_t samples,
                       std::uint64_t seed, const RunControl& control, std::size_t progressEvery,
                       const std::function<bool(const FilterParts&)>& analyse) {
    return RunSampleLoop(samples, seed, control, progressEvery,
                         [&](RandomStream& random) { return analyse(DrawSample(random, form, nominal, tol)); });
}

MonteCarloResult RunMonteCarlo(FilterForm form, const FilterParts& nominal, const Tolerances& tol,
                               std::size_t samples, std::uint64_t seed, const RunControl& control) {
    std::vector<double> fo, Q, H;
    fo.reserve(samples);
    Q.reserve(samples);
    H.reserve(samples);
    // RunSamples' loop, with the sets drawn and analysed a batch at a time: a batch never
    // straddles a progress point, where the run may be cancelled.
    RandomStream random(seed);
    PartDrawer drawer(form, nominal, tol);
    SecondOrderBatch batch(form);
    MonteCarloResult result;
    while (result.samples < samples) {
        if (result.samples % ProgressEvery == 0 && result.samples > 0) {
            if (control.Cancelled()) {
                result.cancelled = true;
                break;
            }
            if (control.progress) control.progress(result.samples, samples);
        }
        const std::size_t count = std::min({batch.Room(), samples - result.samples,
                                            ProgressEvery - result.samples % ProgressEvery});
        drawer.Draw(random, count, batch);
        result.faulted += batch.Analyse(fo, Q, H);
        result.samples += count;
    }
    if (control.progress && !result.cancelled) control.progress(result.samples, samples);
    // Summed up in steps, each reported and followed by a look at the cancel flag: each
    // quantity's statistics, the histograms. A cancelled run sums up nothing.
    const std::array<std::function<void()>, 5> steps = {
        [&] { result.fo = Summarise(fo); },
        [&] { result.Q = Summarise(Q); },
        [&] { result.H = Summarise(H); },
        [&] { result.foHistogram = MakeHistogram(fo, HistogramBins); },
        [&] { result.QHistogram = MakeHistogram(Q, HistogramBins); },
    };
    for (std::size_t done = 0; !result.cancelled; ++done) {
        control.Summarised(done, steps.size());
        if (control.Cancelled()) break;
        if (done == steps.size()) return result;
        steps[done]();
    }
    result.cancelled = true;
    result.fo = result.Q = result.H = Summarise({});
    result.foHistogram = result.QHistogram = {};
    return result;
}

}  // namespace velmora::analysis
