#include "analysis/OpAmpRequirement.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "analysis/DominantPair.h"
#include "analysis/PositiveRoots.h"
#include "analysis/TransferFunction.h"

namespace velmora::analysis {

// The GBW required, and why it is a guarantee.
//
// With ε = 1/(2π·GBW) the denominator is D_ε(s) = B(s) + ε·S(s), where B = fixed + cofactor/A0
// is the second-order denominator of an infinite GBW and S = s·cofactor (SplitDenominator):
// c3 = ε·s3, c2 = b2 + ε·s2, c1 = b1 + ε·s1, c0 = b0. The deviation is not monotonic in ε
// (A0 may pull Q one way and a finite GBW push it back, so that fo and Q are within the band
// only in a window of GBWs); what is wanted is the largest ε* such that the band holds for
// every ε in [0, ε*], and the answer is 1/(2π·ε*).
//
// Rather than sample ε, GbwRequired finds every ε at which the band's verdict can change, as
// the positive roots of polynomials in ε built from the coefficient relations of
// D_ε = c3·(s − t)(s² + a·s + b), the pair being s² + a·s + b:
// - fo at an edge, b = β: the third root is t = −c0/(c3·β) (FoEdges);
// - Q at an edge, b = k·a² with k = Q²: a quartic in a, each root giving one ε (QEdges);
// - the pair changes hands (PairSwitches): the dominant pair is the complex pair, or of three
//   real roots the two nearest the ideal poles, so it jumps where two roots meet (D_ε's
//   discriminant is zero) or where two real roots lie equally far from the ideal poles (two
//   roots whose sum or difference is fixed by the ideal poles).
// Between two neighbouring such ε, fo and Q move continuously and never meet an edge, so the
// band holds throughout or fails throughout: one check between each two decides, and ε* is
// the first of them after which it fails. The roots are found to rounding; beyond some 14
// decades between the ideal poles (Q below about 1e-7) rounding decides the pair itself.

namespace {

using Complex = std::complex<double>;

// D_ε in scaled units, so that the polynomials in ε stay far from the ends of the double
// range whatever the parts: s in units of the ideal ω0, D divided by its constant term, and ε
// in units that make S's cubic coefficient 1 (ε = scaled ε / epsilonScale).
struct Pencil {
    Polynomial b;
    Polynomial s;
    double epsilonScale;
    SecondOrder ideal;
    std::vector<Complex> idealPoles;  // in rad/s, as DominantOf takes them for the circuit itself
    std::vector<Complex> scaledPoles;

    // D_ε's coefficients c0 … c3 as polynomials in ε.
    Quintic C(std::size_t k) const { return {{b.c[k], s.c[k]}}; }

    // fo and Q within the band (fo relative to ω0 = 1).
    bool Within(double eps) const {
        const PolePair pair = DominantOf(b + s * eps, scaledPoles);
        return WithinRequiredBand({pair.fo * TwoPi - 1, pair.Q / ideal.Q - 1});
    }
};

Pencil ScaledPencil(FilterForm form, const FilterParts& parts, double a0) {
    Pencil p;
    p.ideal = AnalyseParts(form, parts);
    p.idealPoles = IdealPoles(form, parts);
    const double w0 = TwoPi * p.ideal.fo;
    const DenominatorTerms terms = SplitDenominator(form, parts);
    p.b = terms.fixed + terms.cofactor * (1 / a0);
    for (std::size_t k = 3; k > 0; --k) p.s.c[k] = terms.cofactor.c[k - 1];
    const double b0 = p.b.c[0];
    for (std::size_t k = 0; k < 4; ++k) {
        const double scale = std::pow(w0, static_cast<double>(k)) / b0;
        p.b.c[k] *= scale;
        p.s.c[k] *= scale;
    }
    p.epsilonScale = p.s.c[3];
    p.s = p.s * (1 / p.epsilonScale);
    for (const Complex& pole : p.idealPoles) p.scaledPoles.push_back(pole / w0);
    return p;
}

// fo at β = ω0² (a limit of the band): the product of the roots gives t = −c0/(c3·β) = u/ε
// with u = −b0/(s3·β), and D_ε(u/ε)·ε² = ε²·(s1·u + b0) + ε·(s2·u² + b1·u) + s3·u³ + b2·u².
void FoEdges(const Pencil& p, double beta, std::vector<double>& out) {
    const auto& b = p.b.c;
    const auto& s = p.s.c;
    const double u = -b[0] / (s[3] * beta);
    AddPositiveRoots({{u * u * (s[3] * u + b[2]), u * (s[2] * u + b[1]), s[1] * u + b[0]}}, out);
}

// Q at k = Q²: with b = k·a² and c3 = ε·s3 the relations c2 = c3·(a − t), c1 = c3·(b − a·t),
// c0 = −c3·b·t give ε·s3·t = −b0/(k·a²) and then
//   ε·(s3·a − s2) = b2 − b0/(k·a²)   and   ε·(s3·k·a² − s1) = b1 − b0/(k·a);
// dividing one by the other and clearing the fractions (times k·a²) leaves a quartic in a.
// ε comes from whichever of the two suffers less cancellation.
void QEdges(const Pencil& p, double k, std::vector<double>& out) {
    const auto& b = p.b.c;
    const auto& s = p.s.c;
    const Quintic quartic{{b[0] * s[1], -b[0] * s[2], b[0] * s[3] + k * (b[1] * s[2] - b[2] * s[1] - b[0] * s[3]),
                           -k * b[1] * s[3], k * k * b[2] * s[3]}};
    std::vector<double> roots;
    AddPositiveRoots(quartic, roots);
    for (const double a : roots) {
        const double d1 = s[3] * a - s[2], d2 = s[3] * k * a * a - s[1];
        const bool first = std::fabs(d1) / (std::fabs(s[3] * a) + std::fabs(s[2])) >=
                           std::fabs(d2) / (std::fabs(s[3] * k * a * a) + std::fabs(s[1]));
        const double eps = first ? (b[2] - b[0] / (k * a * a)) / d1 : (b[1] - b[0] / (k * a)) / d2;
        if (eps > 0 && std::isfinite(eps)) out.push_back(eps);
    }
}

// Where the dominant pair can change hands.
void PairSwitches(const Pencil& p, std::vector<double>& out) {
    const Quintic c0 = p.C(0), c1 = p.C(1), c2 = p.C(2), c3 = p.C(3);
    // Two roots meet: the discriminant 18·c3·c2·c1·c0 − 4·c2³·c0 + c2²·c1² − 4·c3·c1³ − 27·c3²·c0².
    const Quintic c2c2 = c2 * c2, c1c1 = c1 * c1, c3c0 = c3 * c0;
    AddPositiveRoots(c3c0 * c2 * c1 * 18 + c2c2 * c2 * c0 * -4 + c2c2 * c1c1 + c3 * c1c1 * c1 * -4 + c3c0 * c3c0 * -27,
                     out);

    // Of three real roots the one farthest from the nearest ideal pole is left out; two are
    // equally far where their sum is twice an ideal pole's real part or the sum of the two
    // real ideal poles, or their difference is the ideal poles' difference.
    const Complex x1 = p.scaledPoles[0], x2 = p.scaledPoles[1];
    std::vector<double> sums{2 * x1.real()};
    if (x1.imag() == 0) sums.insert(sums.end(), {2 * x2.real(), x1.real() + x2.real()});
    for (const double sigma : sums) {
        // Roots summing to σ leave t = −c2/c3 − σ, and D_ε(t)·c3 = −σ·P² − c1·P + c0·c3 with
        // P = c2 + σ·c3.
        const Quintic P = c2 + c3 * sigma;
        AddPositiveRoots(P * P * -sigma + c1 * P * -1 + c3c0, out);
    }
    if (x1.imag() == 0 && x1 != x2) {
        // Roots m ± δ/2 and t: eliminating m and t from the relations for c2/c3, c1/c3 and
        // c0/c3 leaves 3·c3·N² + 2·c2·N·M + (c1 + δ²·c3/4)·M² = 0 with
        // N = c2·c1 − 2·δ²·c2·c3 − 9·c0·c3 and M = 6·c1·c3 + 6·δ²·c3² − 2·c2².
        const double d2 = std::norm(x1 - x2);
        const Quintic N = c2 * c1 + c2 * c3 * (-2 * d2) + c3c0 * -9;
        const Quintic M = c1 * c3 * 6 + c3 * c3 * (6 * d2) + c2c2 * -2;
        AddPositiveRoots(c3 * N * N * 3 + c2 * N * M * 2 + (c1 + c3 * (d2 / 4)) * M * M, out);
    }
}

// The GBW at the band's last crossing, given ε `holds` within the band, `root` the root after
// which it fails and `fails` beyond it. The roots are exact only to rounding, so the crossing
// is confirmed next to the root (else bisected for between the neighbours), and the answer
// is moved off it by a part in 10⁹ (more if need be) to where the band holds when computed for
// that GBW as every caller computes it (DominantOf of BuildTransferFunction's denominator).
std::optional<double> LastGbwWithin(FilterForm form, const FilterParts& parts, double a0, const Pencil& p,
                                    double holds, double root, double fails) {
    constexpr double Hair = 1e-9;
    const auto bisect = [&](double in, double out) {
        for (int k = 0; k < 100 && out - in > Hair * out; ++k) {
            const double mid = in + (out - in) / 2;
            (p.Within(mid) ? in : out) = mid;
        }
        return in;
    };
    double crossing = root;
    if (!p.Within(root * (1 - Hair))) {
        crossing = bisect(holds, root);
    } else if (p.Within(root * (1 + Hair))) {
        crossing = bisect(root * (1 + Hair), fails);
    }

    const auto keeps = [&](double gbw) {
        const PolePair pair = DominantOf(BuildTransferFunction(form, parts, OpAmp::SinglePole(gbw, a0)).den, p.idealPoles);
        return WithinRequiredBand({pair.fo / p.ideal.fo - 1, pair.Q / p.ideal.Q - 1});
    };
    for (double back = Hair; back < 1e-3; back *= 10) {
        const double gbw = p.epsilonScale / (TwoPi * crossing * (1 - back));
        if (keeps(gbw)) return std::isfinite(gbw) ? std::optional(gbw) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

PairDeviation A0Limit(FilterForm form, const FilterParts& parts, double a0) {
    const SecondOrder ideal = AnalyseParts(form, parts);
    const DenominatorTerms terms = SplitDenominator(form, parts);
    const PolePair pair = DominantOf(terms.fixed + terms.cofactor * (1 / a0), {});
    return {pair.fo / ideal.fo - 1, pair.Q / ideal.Q - 1};
}

std::optional<double> A0Required(FilterForm form, const FilterParts& parts) {
    // With an infinite GBW and x = 1/A0 the denominator is p + x·k (both second-order):
    // ω0² = (p0 + x·k0)/(p2 + x·k2) and Q² = (p0 + x·k0)(p2 + x·k2)/(p1 + x·k1)². The band's
    // edges are where these meet their limits, linear and quadratic equations in x; between
    // two neighbouring roots the band holds or fails throughout, and the answer is 1/x* for
    // the first root x* after which it fails.
    const SecondOrder ideal = AnalyseParts(form, parts);
    const DenominatorTerms terms = SplitDenominator(form, parts);
    const auto& p = terms.fixed.c;
    const auto& k = terms.cofactor.c;
    const auto within = [&](double x) {
        const Polynomial den = terms.fixed + terms.cofactor * x;
        const double fo = std::sqrt(den.c[0] / den.c[2]) / TwoPi, Q = std::sqrt(den.c[0] * den.c[2]) / den.c[1];
        return WithinRequiredBand({fo / ideal.fo - 1, Q / ideal.Q - 1});
    };

    std::vector<double> edges;
    for (const double limit : {1 - RequiredBand, 1 + RequiredBand}) {
        const double w2 = std::pow(limit * TwoPi * ideal.fo, 2);
        AddPositiveRoots({{p[0] - w2 * p[2], k[0] - w2 * k[2]}}, edges);
        const double q2 = std::pow(limit * ideal.Q, 2);
        AddPositiveRoots({{p[0] * p[2] - q2 * p[1] * p[1], p[0] * k[2] + k[0] * p[2] - 2 * q2 * p[1] * k[1],
                           k[0] * k[2] - q2 * k[1] * k[1]}},
                         edges);
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double next = i + 1 < edges.size() ? edges[i + 1] : 2 * edges[i];
        if (next > edges[i] && !within((edges[i] + next) / 2)) return 1 / edges[i];
    }
    return std::nullopt;
}

std::optional<double> GbwRequired(FilterForm form, const FilterParts& parts, double a0) {
    const Pencil p = ScaledPencil(form, parts, a0);
    if (!(p.epsilonScale > 0) || !std::isfinite(p.epsilonScale) || !p.Within(0)) return std::nullopt;

    std::vector<double> changes;
    for (const double limit : {1 - RequiredBand, 1 + RequiredBand}) {
        FoEdges(p, limit * limit, changes);
        QEdges(p, std::pow(limit * p.ideal.Q, 2), changes);
    }
    // Within the band Q is at least (1 − band)·Q: above 1/2 the pair is then complex, the
    // dominant pair unambiguous, and a change of hands happens only outside the band.
    if (!((1 - RequiredBand) * p.ideal.Q > 0.5)) PairSwitches(p, changes);
    std::sort(changes.begin(), changes.end());

    double holds = 0;  // the last ε checked within the band
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const double next = i + 1 < changes.size() ? changes[i + 1] : 2 * changes[i];
        if (!(next > changes[i])) continue;
        const double between = changes[i] + (next - changes[i]) / 2;
        if (p.Within(between)) {
            holds = between;
            continue;
        }
        return LastGbwWithin(form, parts, a0, p, holds, changes[i], between);
    }
    return std::nullopt;
}

}  // namespace velmora::analysis
