#include "analysis/noise/BandNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/PolynomialRoots.h"
#include "analysis/noise/AdaptiveIntegral.h"
#include "analysis/noise/NoiseProfile.h"

namespace velmora::analysis {

namespace {

// The integrand's components: each contributor's output power, then the input-referred total.
constexpr std::size_t InputReferred = NoiseContributorCount;
using Components = std::array<double, NoiseContributorCount + 1>;

// How far, in nepers of frequency, the integration runs beyond every pole, zero and corner
// before the densities' power-law asymptotes take over: out there they are exact to about
// e^−40 of themselves, and the tails beyond are integrated in closed form.
constexpr double TailMargin = 20;

bool IsZero(const Polynomial& p) { return p.Degree() == 0 && p.c[0] == 0; }

// The lowest power of s with a non-zero coefficient (p not zero).
int LowestPower(const Polynomial& p) {
    int k = 0;
    while (p.c[k] == 0) ++k;
    return k;
}

// The rate, per neper of frequency, at which f·strength·(1 + corner/f)·|num/den|² (the
// integrand over ln f) falls towards `end` of the spectrum; its integral converges there
// exactly when the rate is positive. The degrees are exact: coefficients that vanish do so
// through the circuit's structure (a capacitor's admittance has no constant term), never
// through rounding.
int DecayRate(const Polynomial& num, const Polynomial& den, bool corner, BandEnd end) {
    if (end == BandEnd::Infinity) return 2 * (den.Degree() - num.Degree()) - 1;
    return 2 * (LowestPower(num) - LowestPower(den)) + 1 - (corner ? 1 : 0);
}

struct Extent {
    double lower = std::numeric_limits<double>::infinity();
    double upper = 0;
    void Include(double x) {
        lower = std::min(lower, x);
        upper = std::max(upper, x);
    }
};

// Fujiwara's bound on the magnitudes of the roots of q_0 + q_1·s + … + q_n·s^n (q_0, q_n
// non-zero, n ≤ 3): none exceeds 2·max(|q_{n−k}/q_n|^{1/k}), the last term halved.
double RootBound(const double* q, int n) {
    double bound = 0;
    for (int k = 1; k <= n; ++k) {
        const double ratio = std::fabs(q[n - k] / q[n]) / (k == n ? 2 : 1);
        bound = std::max(bound, k == 1 ? ratio : k == 2 ? std::sqrt(ratio) : std::cbrt(ratio));
    }
    return 2 * bound;
}

// Bounds, in hertz, on the frequencies of a polynomial's non-zero roots.
void IncludeRoots(const Polynomial& p, Extent& extent) {
    const int low = LowestPower(p), n = p.Degree() - low;
    if (n == 0) return;
    std::array<double, 4> q{}, reversed{};
    for (int k = 0; k <= n; ++k) {
        q[k] = p.c[low + k];
        reversed[n - k] = q[k];
    }
    extent.Include(RootBound(q.data(), n) / TwoPi);
    extent.Include(1 / RootBound(reversed.data(), n) / TwoPi);
}

}  // namespace

std::variant<BandNoise, NoiseDivergence> IntegrateNoise(FilterForm form, const FilterParts& parts, const OpAmp& opamp,
                                                        const NoiseSources& sources, const FrequencyBand& band) {
    const NoiseProfile spectrum = BuildNoiseProfile(form, parts, opamp, sources);
    const NoiseTransfers& t = spectrum.transfers;
    const bool fromZero = band.from == 0, toInfinity = std::isinf(band.to);

    // The sources that reach the output at all.
    std::vector<NoiseContributor> active;
    for (const NoiseContributor c : spectrum.contributors) {
        const std::size_t i = ContributorIndex(c);
        if (spectrum.strength[i] > 0 && !IsZero(t.source[i])) active.push_back(c);
    }
    const auto rate = [&](NoiseContributor c, const Polynomial& den, BandEnd end) {
        const std::size_t i = ContributorIndex(c);
        return DecayRate(t.source[i], den, spectrum.corner[i] > 0, end);
    };
    const auto divergence = [&](const Polynomial& den) -> std::optional<NoiseDivergence> {
        for (const NoiseContributor c : active) {
            if (fromZero && rate(c, den, BandEnd::ZeroHertz) <= 0) return NoiseDivergence{c, BandEnd::ZeroHertz};
            if (toInfinity && rate(c, den, BandEnd::Infinity) <= 0) return NoiseDivergence{c, BandEnd::Infinity};
        }
        return std::nullopt;
    };
    if (const std::optional<NoiseDivergence> d = divergence(t.den)) return *d;
    const std::optional<NoiseDivergence> inputDivergence = divergence(t.input);

    // The integration runs over u = ln f, across the band or, at an open end, to TailMargin
    // beyond everything that shapes the spectrum. Cuts at the poles and corners inside let
    // the first intervals see every resonance.
    Extent shape;
    IncludeRoots(t.den, shape);
    if (!inputDivergence) IncludeRoots(t.input, shape);
    std::vector<double> cuts;
    for (const NoiseContributor c : active) {
        const std::size_t i = ContributorIndex(c);
        IncludeRoots(t.source[i], shape);
        if (spectrum.corner[i] > 0) {
            shape.Include(spectrum.corner[i]);
            cuts.push_back(std::log(spectrum.corner[i]));
        }
    }
    for (const std::complex<double>& pole : PolynomialRoots(t.den)) cuts.push_back(std::log(std::abs(pole) / TwoPi));
    const double uLow = fromZero ? std::log(std::min(shape.lower, band.to)) - TailMargin : std::log(band.from);
    const double uHigh = toInfinity ? std::log(std::max(shape.upper, band.from)) + TailMargin : std::log(band.to);
    std::erase_if(cuts, [&](double u) { return !(u > uLow && u < uHigh); });
    cuts.push_back(uLow);
    cuts.push_back(uHigh);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // Each contributor's power at the output per neper (u = ln f), and their sum referred to
    // the input; a slot the form lacks holds 0.
    const auto integrand = [&](double u) {
        const double f = std::exp(u);
        const NoisePowers powers = NoisePowersAt(spectrum, f);
        Components g{};
        double total = 0;
        for (std::size_t i = 0; i < NoiseContributorCount; ++i) {
            g[i] = powers.output[i] * f;
            total += g[i];
        }
        if (!inputDivergence) g[InputReferred] = total / powers.gain2;
        return g;
    };
    Components integral = IntegrateAdaptive<Components{}.size()>(integrand, cuts, NoiseBandRelativeError);

    // Beyond an open end each power falls as e^(−rate·|u − end|): its tail is value/rate.
    const auto addTail = [&](double u, BandEnd end) {
        const double f = std::exp(u);
        const NoisePowers powers = NoisePowersAt(spectrum, f);
        for (const NoiseContributor c : active) {
            const std::size_t i = ContributorIndex(c);
            const double output = powers.output[i] * f;
            integral[i] += output / rate(c, t.den, end);
            if (!inputDivergence) integral[InputReferred] += output / powers.gain2 / rate(c, t.input, end);
        }
    };
    if (fromZero) addTail(uLow, BandEnd::ZeroHertz);
    if (toInfinity) addTail(uHigh, BandEnd::Infinity);

    BandNoise result;
    double total = 0;
    for (const NoiseContributor c : active) total += integral[ContributorIndex(c)];
    result.output_rms_v = std::sqrt(total);
    for (const NoiseContributor c : active) {
        const std::size_t i = ContributorIndex(c);
        result.rms_v[i] = std::sqrt(integral[i]);
        result.share[i] = total > 0 ? integral[i] / total : 0;
    }
    if (inputDivergence) {
        result.input_rms_v = *inputDivergence;
    } else {
        result.input_rms_v = std::sqrt(integral[InputReferred]);
    }
    if (!std::isfinite(result.output_rms_v) || !std::isfinite(integral[InputReferred])) RaiseFault(FaultKind::Overflow);
    return result;
}

}  // namespace velmora::analysis
