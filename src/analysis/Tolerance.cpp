#include "analysis/Tolerance.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "analysis/PartIndex.h"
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

// A sort in pieces, so that the cancel flag is looked at between them: runs of SortRun values
// sorted (a few milliseconds each), then merged pairwise; the result is that of one sort.
constexpr std::size_t SortRun = 1 << 16;

void AddSortSteps(std::vector<double>& values, std::vector<std::function<void()>>& steps) {
    const auto at = [&values](std::size_t i) { return values.begin() + std::ptrdiff_t(std::min(i, values.size())); };
    for (std::size_t start = 0; start < values.size(); start += SortRun) {
        steps.push_back([at, start] { std::sort(at(start), at(start + SortRun)); });
    }
    for (std::size_t width = SortRun; width < values.size(); width *= 2) {
        for (std::size_t start = 0; start + width < values.size(); start += 2 * width) {
            steps.push_back([at, start, width] { std::inplace_merge(at(start), at(start + width), at(start + 2 * width)); });
        }
    }
}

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
            PartValue(parts, used[i]) = PartValue(nominal, used[i]) * (1 + sign * PartTolerance(used[i], tol));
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
        const double x = PartValue(nominal, p);
        double v = 0;
        do {
            v = tol.dist == Distribution::Uniform ? x * (1 + t * (random.Uniform() * 2 - 1))
                                                  : x * (1 + t / 3 * random.Normal());
        } while (!(v > 0) && x > 0);
        PartValue(parts, p) = v;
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
    const SampleCount count =
        RunSamples(form, nominal, tol, samples, seed, control, ProgressEvery, [&](const FilterParts& parts) {
            const SecondOrder r = AnalyseParts(form, parts);
            fo.push_back(r.fo);
            Q.push_back(r.Q);
            H.push_back(r.H);
            return true;
        });
    MonteCarloResult result;
    result.samples = count.samples;
    result.faulted = count.faulted;
    result.cancelled = count.cancelled;
    // Summed up in steps, each reported and followed by a look at the cancel flag: the sort of
    // each quantity in pieces, its statistics, the histograms (which read the sorted values).
    // A cancelled run sums up nothing.
    std::vector<std::function<void()>> steps;
    for (std::vector<double>* values : {&fo, &Q, &H}) AddSortSteps(*values, steps);
    steps.push_back([&] { result.fo = SummariseSorted(fo); });
    steps.push_back([&] { result.Q = SummariseSorted(Q); });
    steps.push_back([&] { result.H = SummariseSorted(H); });
    steps.push_back([&] { result.foHistogram = MakeHistogram(fo, HistogramBins); });
    steps.push_back([&] { result.QHistogram = MakeHistogram(Q, HistogramBins); });
    for (std::size_t done = 0; !result.cancelled; ++done) {
        control.Summarised(done, steps.size());
        if (control.Cancelled()) break;
        if (done == steps.size()) return result;
        steps[done]();
    }
    result.cancelled = true;
    std::vector<double> none;
    result.fo = result.Q = result.H = Summarise(none);
    result.foHistogram = result.QHistogram = {};
    return result;
}

}  // namespace velmora::analysis
