// Speed of the noise model. Target on the development machine: a 1,000-point density sweep
// with per-source columns and the band RMS over the same range, finite-GBW op-amp, in at
// most 50 us.
#include <benchmark/benchmark.h>

#include <limits>

#include "analysis/noise/BandNoise.h"
#include "analysis/noise/NoiseSweep.h"

namespace velmora::analysis {
namespace {

// The design command's parts for fo 1 kHz, Q 1, H 1, Zref 10 kOhm, E24/E6.
const FilterParts LowPass{13e3, 13e3, 18e3, 33e-9, 3.3e-9, 0};
const FilterParts HighPass{5.1e3, 51e3, 0, 10e-9, 10e-9, 10e-9};

// A general-purpose bipolar op-amp with its 1/f corners.
const NoiseSources OpAmpNoise{8e-9, 0.6e-12, 10, 100, DefaultNoiseTemperature};

FilterForm FormOf(const benchmark::State& state) {
    return state.range(0) != 0 ? FilterForm::LowPass : FilterForm::HighPass;
}

void BM_NoiseSweep1000AndBandFiniteGbw(benchmark::State& state) {
    const FilterForm form = FormOf(state);
    const FilterParts& parts = form == FilterForm::LowPass ? LowPass : HighPass;
    OpAmp opamp = OpAmp::SinglePole(1e6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(opamp);
        benchmark::DoNotOptimize(SweepNoise(form, parts, opamp, OpAmpNoise, 10, 100e3, 1000));
        benchmark::DoNotOptimize(IntegrateNoise(form, parts, opamp, OpAmpNoise, {10, 100e3}));
    }
}
BENCHMARK(BM_NoiseSweep1000AndBandFiniteGbw)->Arg(1)->Arg(0)->ArgName("lpf");

// The two halves apart, and a band with both ends open (an ideal op-amp's low-pass without
// en, which converges from 0 Hz to infinity).
void BM_NoiseSweep1000FiniteGbw(benchmark::State& state) {
    const FilterForm form = FormOf(state);
    const FilterParts& parts = form == FilterForm::LowPass ? LowPass : HighPass;
    OpAmp opamp = OpAmp::SinglePole(1e6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(opamp);
        benchmark::DoNotOptimize(SweepNoise(form, parts, opamp, OpAmpNoise, 10, 100e3, 1000));
    }
}
BENCHMARK(BM_NoiseSweep1000FiniteGbw)->Arg(1)->Arg(0)->ArgName("lpf");

void BM_NoiseBandFiniteGbw(benchmark::State& state) {
    const FilterForm form = FormOf(state);
    const FilterParts& parts = form == FilterForm::LowPass ? LowPass : HighPass;
    OpAmp opamp = OpAmp::SinglePole(1e6);
    for (auto _ : state) {
        benchmark::DoNotOptimize(opamp);
        benchmark::DoNotOptimize(IntegrateNoise(form, parts, opamp, OpAmpNoise, {10, 100e3}));
    }
}
BENCHMARK(BM_NoiseBandFiniteGbw)->Arg(1)->Arg(0)->ArgName("lpf");

void BM_NoiseBandZeroToInfinity(benchmark::State& state) {
    const NoiseSources currentNoiseOnly{0, 0.6e-12, 0, 0, DefaultNoiseTemperature};
    const FrequencyBand everything{0, std::numeric_limits<double>::infinity()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntegrateNoise(FilterForm::LowPass, LowPass, OpAmp::Ideal(), currentNoiseOnly, everything));
    }
}
BENCHMARK(BM_NoiseBandZeroToInfinity);

}  // namespace
}  // namespace velmora::analysis
