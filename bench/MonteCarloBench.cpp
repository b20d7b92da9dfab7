// Speed of the Monte Carlo run of the second-order forms, in samples per second (the
// items_per_second column): drawing the parts, analysing them and summarising fo, Q and H
// with their histograms, as the window's ばらつき and velmora-cli tolerance run it. Target on
// the development machine: at least 10 million samples per second; scripts/bench-monte-carlo
// runs the same formulas in numpy beside it. Rates are per second of CPU time, which a machine
// shared with other work distorts less than the time on the clock.
#include <benchmark/benchmark.h>

#include "analysis/Tolerance.h"

namespace velmora::analysis {
namespace {

// The design command's parts for fo 1 kHz, Q 1, H 1, Zref 10 kOhm, E24/E6.
const FilterParts LowPass{13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
const FilterParts HighPass{5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};

void BM_MonteCarlo(benchmark::State& state) {
    const FilterForm form = state.range(0) != 0 ? FilterForm::LowPass : FilterForm::HighPass;
    const Distribution dist = state.range(1) != 0 ? Distribution::Normal : Distribution::Uniform;
    const auto samples = static_cast<std::size_t>(state.range(2));
    const FilterParts& parts = form == FilterForm::LowPass ? LowPass : HighPass;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunMonteCarlo(form, parts, {0.01, 0.05, dist}, samples, 1));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * samples));
}
BENCHMARK(BM_MonteCarlo)
    ->ArgNames({"lpf", "normal", "samples"})
    ->ArgsProduct({{1, 0}, {0, 1}, {100'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::analysis
