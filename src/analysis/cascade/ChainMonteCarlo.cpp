#include "analysis/cascade/ChainMonteCarlo.h"

#include <algorithm>
#include <cmath>

#include "analysis/cascade/Bisect.h"
#include "analysis/cascade/ChainSweep.h"
#include "analysis/cascade/SectionResponse.h"
#include "analysis/cascade/StageResponse.h"
#include "analysis/cascade/StageTopology.h"

namespace velmora::cascade {

namespace {

constexpr double HalfPowerSearchSpan = 4;  // the window around the target's half-power frequency
constexpr double TargetSearchSpan = 100;   // the target's own is looked for within fc/100 … 100·fc
constexpr std::size_t ProgressEvery = 1 << 10;

// The walk's step as a frequency ratio: an eighth of the narrowest peak's relative width 1/Q,
// so that no peak of the chain's stages is stepped over.
double WalkRatio(const std::vector<Stage>& stages) {
    double Q = 1;
    for (const Stage& s : stages) Q = std::max(Q, s.target.Q);
    return 1 + 1 / (8 * Q);
}

double HalfPowerLevelDb(const CascadeDesign& d) {
    return 20 * std::log10(d.gain) + PassbandPeakDb(d.approximation) - HalfPowerDb;
}

// Walks from the stop-band end of [bottom, top] toward the pass band to the first point at
// which gainDb(f) reaches the level, then bisects between it and the point before.
template <class Gain>
std::optional<double> Crossing(const Gain& gainDb, double level, FilterForm form, double bottom, double top,
                               double walkRatio) {
    const auto above = [&](double f) { return gainDb(f) >= level; };
    if (form == FilterForm::LowPass) {
        if (above(top)) return std::nullopt;
        for (double f = top, next = top / walkRatio; f > bottom; f = next, next /= walkRatio) {
            if (above(next)) return Bisect(above, next, f);
        }
    } else {
        if (above(bottom)) return std::nullopt;
        for (double f = bottom, next = bottom * walkRatio; f < top; f = next, next *= walkRatio) {
            if (above(next)) return Bisect([&](double x) { return !above(x); }, f, next);
        }
    }
    return std::nullopt;
}

std::optional<double> ChainHalfPower(const std::vector<analysis::TransferFunction>& tfs, const CascadeDesign& d,
                                     double target, double walkRatio) {
    return Crossing([&](double f) { return ChainGainDb(tfs, tfs.size(), f); }, HalfPowerLevelDb(d), d.form,
                    target / HalfPowerSearchSpan, target * HalfPowerSearchSpan, walkRatio);
}

}  // namespace

double TargetHalfPowerHz(const CascadeDesign& d) {
    // Every response offered falls through the level within the window.
    return Crossing([&](double f) { return TargetGainDb(d, f); }, HalfPowerLevelDb(d), d.form, d.fc / TargetSearchSpan,
                    d.fc * TargetSearchSpan, WalkRatio(d.stages))
        .value();
}

std::optional<double> HalfPowerHz(const CascadeDesign& d, const analysis::OpAmp& opamp) {
    return ChainHalfPower(ChainTransferFunctions(d.stages, opamp), d, TargetHalfPowerHz(d), WalkRatio(d.stages));
}

ChainMonteCarlo RunChainMonteCarlo(const CascadeDesign& design, const analysis::Tolerances& tol,
                                   const analysis::OpAmp& opamp, const SweepRange& range, std::size_t samples,
                                   std::size_t envelopeSamples, std::uint64_t seed,
                                   const analysis::RunControl& control) {
    ChainMonteCarlo result;
    result.targetHalfPowerHz = TargetHalfPowerHz(design);
    result.nominalHalfPowerHz = HalfPowerHz(design, opamp);
    const double walkRatio = WalkRatio(design.stages);
    std::vector<double> halfPower;
    std::vector<double> gains;  // row by row: one sample's chain gains at every frequency
    std::vector<double> frequencies;
    std::vector<Stage> varied = design.stages;
    std::size_t drawn = 0;
    const analysis::SampleCount count =
        analysis::RunSampleLoop(samples, seed, control, ProgressEvery, [&](analysis::RandomStream& random) {
            const bool forEnvelope = drawn++ < envelopeSamples;
            for (std::size_t i = 0; i < varied.size(); ++i) {
                varied[i].parts = analysis::DrawParts(random, StageParts(design.stages[i]), design.stages[i].parts, tol);
            }
            const std::vector<analysis::TransferFunction> tfs = ChainTransferFunctions(varied, opamp);
            const std::optional<double> f3 = ChainHalfPower(tfs, design, result.targetHalfPowerHz, walkRatio);
            if (!f3) return false;
            if (forEnvelope) {
                const std::vector<analysis::SweepPoint> sweep = SweepChain(tfs, range.from, range.to, range.points);
                if (!std::all_of(sweep.begin(), sweep.end(),
                                 [](const analysis::SweepPoint& p) { return std::isfinite(p.gain_db); })) {
                    return false;
                }
                if (frequencies.empty()) {
                    for (const analysis::SweepPoint& p : sweep) frequencies.push_back(p.f_hz);
                }
                for (const analysis::SweepPoint& p : sweep) gains.push_back(p.gain_db);
            }
            halfPower.push_back(*f3);
            return true;
        });
    result.samples = count.samples;
    result.faulted = count.faulted;
    result.cancelled = count.cancelled;
    result.halfPower = analysis::Summarise(halfPower);
    result.halfPowerHistogram = analysis::MakeHistogram(halfPower, analysis::HistogramBins);
    result.envelope = analysis::EnvelopeOf(frequencies, gains);
    return result;
}

}  // namespace velmora::cascade
