#include "analysis/cascade/ChainSweep.h"

#include <cmath>
#include <numbers>

#include "analysis/ComplexPair.h"

namespace velmora::cascade {

namespace {

using analysis::Pair;

constexpr double DegreesPerRadian = 180 / std::numbers::pi;
constexpr double DecibelsPerNeper2 = 10 / std::numbers::ln10;  // 10·log10(x) = this · ln(x)

}  // namespace

// Stage by stage, each pass over all points with no chain from one point to the next but the
// phase's running sum, so that a processor works on several points at once.
std::vector<analysis::SweepPoint> SweepChain(const std::vector<analysis::TransferFunction>& stages, double f1, double f2,
                                             int points) {
    const std::vector<double> frequencies = analysis::SweepFrequencies(f1, f2, points);
    const std::size_t count = frequencies.size();
    std::vector<double> power(count, 1.0), delay(count, 0.0), phase(count, 0.0);
    std::vector<Pair> h(count);  // the stage's response at each point, for its phase
    for (const analysis::TransferFunction& tf : stages) {
        for (std::size_t i = 0; i < count; ++i) {
            const double w = TwoPi * frequencies[i];
            const Pair n = analysis::At(tf.num, w), d = analysis::At(tf.den, w);
            const double normN = analysis::Norm(n), inverseNormD = 1 / analysis::Norm(d);
            power[i] *= normN * inverseNormD;
            // −dφ/dω = −Re(N'/N) + Re(D'/D)
            delay[i] += -analysis::TimesConjugate(analysis::DerivativeAt(tf.num, w), n).re / normN +
                        analysis::TimesConjugate(analysis::DerivativeAt(tf.den, w), d).re * inverseNormD;
            // H = N·conj(D)/|D|²: neighbours' product stays in range wherever the gain does.
            const Pair nd = analysis::TimesConjugate(n, d);
            h[i] = {nd.re * inverseNormD, nd.im * inverseNormD};
        }
        double stagePhase = std::atan2(h[0].im, h[0].re);
        phase[0] += stagePhase;
        for (std::size_t i = 1; i < count; ++i) {
            stagePhase += analysis::Angle(analysis::TimesConjugate(h[i], h[i - 1]));
            phase[i] += stagePhase;
        }
    }

    // Whole turns off the phase so that its first value lies in (−180°, 180°].
    const double turns = std::ceil((phase[0] * DegreesPerRadian - 180) / 360);
    std::vector<analysis::SweepPoint> sweep(count);
    for (std::size_t i = 0; i < count; ++i) {
        sweep[i] = {frequencies[i], DecibelsPerNeper2 * std::log(power[i]), phase[i] * DegreesPerRadian - 360 * turns,
                    delay[i]};
    }
    return sweep;
}

std::vector<std::vector<double>> StageOutputGainsDb(const std::vector<analysis::TransferFunction>& stages,
                                                    const std::vector<double>& frequencies) {
    std::vector<std::vector<double>> gains;
    std::vector<double> sum(frequencies.size(), 0.0);
    for (const analysis::TransferFunction& tf : stages) {
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            const double w = TwoPi * frequencies[i];
            sum[i] += DecibelsPerNeper2 * std::log(analysis::Norm(analysis::At(tf.num, w)) /
                                                   analysis::Norm(analysis::At(tf.den, w)));
        }
        gains.push_back(sum);
    }
    return gains;
}

}  // namespace velmora::cascade
