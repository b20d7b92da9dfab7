#include "analysis/cascade/ChainNoise.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/cascade/Approximation.h"
#include "analysis/cascade/FirstOrderStage.h"
#include "analysis/noise/AdaptiveIntegral.h"
#include "analysis/noise/BandNoise.h"

namespace velmora::cascade {

namespace {

// The first-order stage's sources: its two resistors and the op-amp's.
constexpr std::array<analysis::NoiseContributor, 4> FirstOrderNoiseContributors = {
    analysis::NoiseContributor::R1, analysis::NoiseContributor::R2, analysis::NoiseContributor::En,
    analysis::NoiseContributor::In};

// Stages of a chain of at most MaxOrder: second-order ones and at most one first-order one.
constexpr std::size_t MaxStages = (MaxOrder + 1) / 2;

// The output noise power density of each stage (V²/Hz) at f, in chain order: the stage's own
// times the squared gains of the stages after it.
std::array<double, MaxStages> StagePowersAt(const ChainNoise& noise, double f) {
    std::array<double, MaxStages> power{};
    double gainAfter = 1;
    for (std::size_t k = noise.stages.size(); k-- > 0;) {
        const analysis::NoisePowers own = analysis::NoisePowersAt(noise.stages[k], f);
        double sum = 0;
        for (const analysis::NoiseContributor c : noise.stages[k].contributors) sum += own.output[ContributorIndex(c)];
        power[k] = sum * gainAfter;
        gainAfter *= own.gain2;
    }
    return power;
}

}  // namespace

ChainNoise BuildChainNoise(const std::vector<Stage>& stages, const analysis::OpAmp& opamp,
                           const analysis::NoiseSources& sources) {
    ChainNoise noise;
    noise.stages.reserve(stages.size());
    for (const Stage& s : stages) {
        noise.stages.push_back(s.kind == SectionKind::SecondOrder
                                   ? analysis::BuildNoiseProfile(s.form, s.parts, opamp, sources)
                                   : analysis::BuildNoiseProfile(FirstOrderTopology(s.form), FirstOrderNoiseContributors,
                                                                  s.parts, opamp, sources));
    }
    return noise;
}

ChainNoiseDensity ChainNoiseAt(const ChainNoise& noise, double f) {
    const std::array<double, MaxStages> power = StagePowersAt(noise, f);
    ChainNoiseDensity d;
    double total = 0;
    for (std::size_t k = 0; k < noise.stages.size(); ++k) {
        total += power[k];
        d.perStage.push_back(std::sqrt(power[k]));
    }
    d.output = std::sqrt(total);
    return d;
}

ChainBandNoise IntegrateChainNoise(const ChainNoise& noise, double from, double to) {
    // Over u = ln f, where the densities of a resonance are as wide at every frequency; the
    // band is cut at the stages' resonances inside it so that none falls between nodes.
    std::vector<double> cuts = {std::log(from), std::log(to)};
    for (const analysis::NoiseProfile& s : noise.stages) {
        const analysis::Polynomial& den = s.transfers.den;
        if (den.c[0] == 0 || den.c[2] == 0) continue;  // a first-order stage has no resonance
        const double u = std::log(std::sqrt(std::fabs(den.c[0] / den.c[2])) / TwoPi);
        if (u > cuts.front() && u < cuts.back()) cuts.push_back(u);
    }
    std::sort(cuts.begin(), cuts.end());
    const auto integrand = [&](double u) {
        const double f = std::exp(u);
        std::array<double, MaxStages> power = StagePowersAt(noise, f);
        for (double& p : power) p *= f;
        return power;
    };
    const std::array<double, MaxStages> power =
        analysis::IntegrateAdaptive<MaxStages>(integrand, cuts, analysis::NoiseBandRelativeError);
    ChainBandNoise band;
    double total = 0;
    for (std::size_t k = 0; k < noise.stages.size(); ++k) {
        total += power[k];
        band.stage_rms_v.push_back(std::sqrt(power[k]));
    }
    band.output_rms_v = std::sqrt(total);
    return band;
}

}  // namespace velmora::cascade
