#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "analysis/CircuitTopology.h"
#include "analysis/RandomStream.h"
#include "analysis/Statistics.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

enum class Distribution {
    Uniform,  // uniform in ±tol
    Normal,   // normal with tol = 3σ
};

// Relative tolerances (0.01 is ±1 %) of the resistors and of the capacitors.
struct Tolerances {
    double r = 0.01;
    double c = 0.05;
    Distribution dist = Distribution::Uniform;
};

struct Extent {
    double min = 0;
    double max = 0;
};

// fo, Q and H at all 2^5 combinations of each used part at −tol and +tol. Corners whose
// analysis faults are left out and counted; the extents are NaN when every corner faulted.
struct CornerResult {
    Extent fo, Q, H;
    int faulted = 0;
};
CornerResult AnalyseCorners(FilterForm form, const FilterParts& nominal, const Tolerances& tol);

// One random set: each part of `used` drawn independently, in the order given, as
// nominal·(1 + tol·(2u − 1)) or nominal·(1 + tol/3·z); a non-positive draw is drawn again.
// The other slots keep their nominal values.
FilterParts DrawParts(RandomStream& random, std::span<const Part> used, const FilterParts& nominal,
                      const Tolerances& tol);

// DrawParts over the form's five parts, in the order R1 R2 R3 C1 C2 C3 (skipping the unused one).
FilterParts DrawSample(RandomStream& random, FilterForm form, const FilterParts& nominal, const Tolerances& tol);

// How a long run reports progress and is stopped: `progress` is called now and then with
// the samples done; `cancel`, when set, ends the run early with the samples done so far.
struct RunControl {
    std::function<void(std::size_t done, std::size_t total)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// What a run of random sets did: sets drawn (the faulted ones included), sets left out, and
// whether it was cancelled before the last.
struct SampleCount {
    std::size_t samples = 0;
    std::size_t faulted = 0;
    bool cancelled = false;
};

// The one sample loop: calls `sample` `samples` times with one random stream seeded with
// `seed`; it draws its parts from the stream and analyses them, returning false for a sample
// to leave out; an ArithmeticFault thrown by it leaves the sample out too. Every
// `progressEvery` samples it reports progress, after checking for cancellation; once at the
// end unless cancelled.
SampleCount RunSampleLoop(std::size_t samples, std::uint64_t seed, const RunControl& control,
                          std::size_t progressEvery, const std::function<bool(RandomStream&)>& sample);

// RunSampleLoop over sets drawn with DrawSample and handed to `analyse`.
SampleCount RunSamples(FilterForm form, const FilterParts& nominal, const Tolerances& tol, std::size_t samples,
                       std::uint64_t seed, const RunControl& control, std::size_t progressEvery,
                       const std::function<bool(const FilterParts&)>& analyse);

// Samples whose analysis faults are left out of the spreads and counted.
struct MonteCarloResult {
    Spread fo, Q, H;
    Histogram foHistogram, QHistogram;  // HistogramBins bins each, for plotting
    std::size_t samples = 0;  // drawn, including the faulted ones
    std::size_t faulted = 0;
    bool cancelled = false;
};
inline constexpr int HistogramBins = 40;
MonteCarloResult RunMonteCarlo(FilterForm form, const FilterParts& nominal, const Tolerances& tol,
                               std::size_t samples, std::uint64_t seed, const RunControl& control = {});

}  // namespace velmora::analysis
