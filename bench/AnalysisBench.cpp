// Speed of the analysis library. Targets on the development machine: a 1,000-point sweep
// with a finite-GBW op-amp in at most 20 us; all characteristics, the GBW required included,
// in at most 20 us.
#include <benchmark/benchmark.h>

#include "analysis/Characteristics.h"
#include "analysis/Response.h"

namespace velmora::analysis {
namespace {

// The design command's parts for fo 1 kHz, Q 1, H 1, Zref 10 kOhm, E24/E6.
const FilterParts LowPass{13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
const FilterParts HighPass{5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};

void BM_Sweep1000FiniteGbw(benchmark::State& state) {
    const FilterForm form = state.range(0) != 0 ? FilterForm::LowPass : FilterForm::HighPass;
    const FilterParts& parts = form == FilterForm::LowPass ? LowPass : HighPass;
    OpAmp opamp = OpAmp::SinglePole(1e6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(opamp);
        benchmark::DoNotOptimize(Sweep(form, parts, opamp, 10, 100e3, 1000));
    }
}
BENCHMARK(BM_Sweep1000FiniteGbw)->Arg(1)->Arg(0)->ArgName("lpf");

void BM_CharacteriseFiniteGbw(benchmark::State& state) {
    const FilterForm form = state.range(0) != 0 ? FilterForm::LowPass : FilterForm::HighPass;
    const FilterParts& parts = form == FilterForm::LowPass ? LowPass : HighPass;
    OpAmp opamp = OpAmp::SinglePole(1e6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(opamp);
        benchmark::DoNotOptimize(Characterise(form, parts, opamp));
    }
}
BENCHMARK(BM_CharacteriseFiniteGbw)->Arg(1)->Arg(0)->ArgName("lpf");

void BM_GbwRequired(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GbwRequired(FilterForm::LowPass, LowPass, 1e5));
}
BENCHMARK(BM_GbwRequired);

// Q 15, H 4.6 with A0 1e6: the deviation is not monotonic in the GBW (A0 pulls Q down, a finite
// GBW pushes it up), and the answer is the last crossing of the band.
void BM_GbwRequiredAfterAWindow(benchmark::State& state) {
    const FilterParts highPassQ15{110, 560e3, 0, 1.8e-9, 390e-12, 1.8e-9};
    for (auto _ : state) benchmark::DoNotOptimize(GbwRequired(FilterForm::HighPass, highPassQ15, 1e6));
}
BENCHMARK(BM_GbwRequiredAfterAWindow);

}  // namespace
}  // namespace velmora::analysis
