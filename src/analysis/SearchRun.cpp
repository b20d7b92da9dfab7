#include "analysis/SearchRun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "filter/FilterParts.h"
#include "numeric/Real.h"

namespace velmora::analysis {

namespace {

constexpr double Tie = 1e-12;    // errors closer than this rank as equal
constexpr double Slack = 1e-9;   // relative widening of every part interval
constexpr double Infinity = std::numeric_limits<double>::infinity();

double Error(double actual, double requested) { return std::fabs(actual / requested - 1); }

double Second(double a, double b, double c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

}  // namespace

SearchRun::SearchRun(const StandardValueSearch& search, const SearchRequest& request, std::size_t top, double cap,
                     SearchResult& result)
    : s_(search),
      request_(request),
      top_(top),
      cap_(cap),
      result_(result),
      w_(request.fo * TwoPi),
      nR_(search.space_.er),
      nC_(search.space_.ec),
      spanC_(search.c_.hi - search.c_.lo) {}

double SearchRun::Limit() const {
    const double limit = Full() ? std::min(cap_, result_.hits.back().err) : cap_;
    return limit + Tie;
}

std::pair<std::int64_t, std::int64_t> SearchRun::Span(const SeriesGrid& grid, double lo, double hi,
                                                      std::int64_t winLo, std::int64_t winHi) const {
    return {std::max(grid.FirstAtLeast(lo * (1 - Slack)), winLo), std::min(grid.LastAtMost(hi * (1 + Slack)), winHi)};
}

void SearchRun::Insert(const SearchHit& hit) {
    if (!(hit.err <= MaxListedError)) return;
    auto& hits = result_.hits;
    if (Full() && !RanksBefore(hit, hits.back())) return;
    auto at = hits.end();
    while (at != hits.begin() && RanksBefore(hit, *(at - 1))) --at;
    hits.insert(at, hit);
    if (hits.size() > top_) hits.pop_back();
}

void SearchRun::Consider(const std::array<std::int64_t, 3>& r, const std::array<std::int64_t, 3>& c, std::int64_t tLo,
                         std::int64_t tHi) {
    const auto& rWin = s_.r_;
    std::int64_t rMax = INT64_MIN;
    std::int64_t rMin = INT64_MAX;
    for (const std::int64_t i : r) {
        if (i == None) continue;
        rMax = std::max(rMax, i);
        rMin = std::min(rMin, i);
    }
    // The real index, canonical − t·nR, must lie within the resistor window.
    tLo = std::max(tLo, CeilDiv(rMax - rWin.hi, nR_));
    tHi = std::min(tHi, FloorDiv(rMin - rWin.lo, nR_));
    if (tLo > tHi) return;

    const SeriesGrid& R = s_.rGrid_;
    const SeriesGrid& C = s_.cGrid_;
    double fo, Q, H;
    if (request_.form == FilterForm::LowPass) {
        const double R1 = R.Value(r[0]), R2 = R.Value(r[1]), R3 = R.Value(r[2]);
        const double C1 = C.Value(c[0]), C2 = C.Value(c[1]);
        fo = 1 / (std::sqrt(C1 * C2 * R2 * R3) * TwoPi);
        Q = std::sqrt(C1 * C2 * R2 * R3) / (C2 * (R2 * R3 / R1 + R2 + R3));
        H = R2 / R1;
    } else {
        const double R1 = R.Value(r[0]), R2 = R.Value(r[1]);
        const double C1 = C.Value(c[0]), C2 = C.Value(c[1]), C3 = C.Value(c[2]);
        fo = 1 / (std::sqrt(C2 * C3 * R1 * R2) * TwoPi);
        Q = std::sqrt(R1 * R2 * C2 * C3) / (R1 * (C1 + C2 + C3));
        H = C1 / C2;
    }
    ++result_.evaluated;
    const double eFo = Error(fo, request_.fo), eQ = Error(Q, request_.Q), eH = Error(H, request_.H);
    const double err = std::max({eFo, eQ, eH});
    if (!(err <= Limit())) return;
    if (Full()) {
        const SearchHit& worst = result_.hits.back();
        if (err >= worst.err - Tie && Second(eFo, eQ, eH) > worst.second + Tie) return;
    }

    // The copy nearest Zref; on a tie the one with the smaller resistors (the larger t).
    const double logZref = std::log10(request_.zref);
    auto actualR = [&](std::int64_t i, std::int64_t t) {
        return i == None ? 0.0 : rWin.actual[static_cast<std::size_t>(i - t * nR_ - rWin.lo)];
    };
    std::int64_t bestT = tHi;
    double bestDist = Infinity;
    for (std::int64_t t = tHi; t >= tLo; --t) {
        double sum = 0;
        int count = 0;
        for (const std::int64_t i : r) {
            if (i == None) continue;
            sum += std::fabs(std::log10(actualR(i, t)) - logZref);
            ++count;
        }
        const double dist = sum / count;
        if (dist < bestDist - Tie) {
            bestDist = dist;
            bestT = t;
        }
    }
    const auto& cWin = s_.c_;
    auto actualC = [&](std::int64_t i) {
        return i == None ? 0.0 : cWin.actual[static_cast<std::size_t>(i + bestT * nC_ - cWin.lo)];
    };
    const FilterParts parts{actualR(r[0], bestT), actualR(r[1], bestT), actualR(r[2], bestT),
                            actualC(c[0]),        actualC(c[1]),        actualC(c[2])};
    try {
        Insert(AssessParts(request_, parts));
    } catch (const ArithmeticFault&) {
        ++result_.faulted;
    }
}

// Low-pass: H = R2/R1; fo fixes P = R2·R3 = 1/(ω²·C1·C2); with ρ = R3/R2 and h = R2/R1,
// Q = √(C1/C2) · √ρ / (1 + (1 + h)·ρ), at most √(C1/C2) / (2√(1 + h)) at ρ = 1/(1 + h), so
// C1/C2 ≥ 4Q²(1 + H) is needed to reach Q. For an error bound B, √ρ lies where
// Q(ρ, h_min) ≥ Q(1 − B) and Q(ρ, h_max) ≤ Q(1 + B): up to two intervals, one around each
// root of the Q equation.
void SearchRun::LowPass() {
    const SeriesGrid& C = s_.cGrid_;
    const SeriesGrid& R = s_.rGrid_;
    const double Qr = request_.Q, Hr = request_.H;
    const double invW = 1 / w_;
    for (std::int64_t c2 = 0; c2 < nC_; ++c2) {
        const double C2 = C.Value(c2);
        const double invC2 = 1 / C2;
        // C1/C2 below the bound of the widest error still allowed cannot reach Q.
        const double B0 = std::min(Limit(), MaxListedError);
        const double ratioMin = 4 * Qr * Qr * (1 - B0) * (1 - B0) * (1 + Hr * (1 - B0));
        const std::int64_t c1First = std::max(c2 - spanC_, C.FirstAtLeast(C2 * ratioMin * (1 - Slack)));
        for (std::int64_t c1 = c1First; c1 <= c2 + spanC_; ++c1) {
            const std::int64_t tLo = CeilDiv(s_.c_.lo - std::min(c1, c2), nC_);
            const std::int64_t tHi = FloorDiv(s_.c_.hi - std::max(c1, c2), nC_);
            if (tLo > tHi) continue;
            const double B = std::min(Limit(), MaxListedError);
            const double ratio = C.Value(c1) * invC2;
            const double hMin = Hr * (1 - B), hMax = Hr * (1 + B);
            if (ratio * (1 + Slack) < 4 * Qr * Qr * (1 - B) * (1 - B) * (1 + hMin)) continue;
            const double invK = 1 / std::sqrt(ratio);

            // √ρ where Q(ρ, h_min) ≥ Q(1 − B) ...
            double sA = 0, sB = Infinity;
            if (B < 1) {
                const double y = Qr * (1 - B) * invK;
                const double root = std::sqrt(std::max(0.0, 1 - 4 * y * y * (1 + hMin)));
                const double scale = 1 / (2 * y * (1 + hMin));
                sA = (1 - root) * scale;
                sB = (1 + root) * scale;
            }
            // ... less where Q(ρ, h_max) > Q(1 + B)
            std::array<std::pair<double, double>, 2> pieces = {std::pair{sA, sB}, std::pair{1.0, 0.0}};
            const double yU = Qr * (1 + B) * invK;
            const double disc = 1 - 4 * yU * yU * (1 + hMax);
            if (disc > 0) {
                const double root = std::sqrt(disc);
                const double scale = 1 / (2 * yU * (1 + hMax));
                pieces = {std::pair{sA, std::min(sB, (1 - root) * scale)}, std::pair{std::max(sA, (1 + root) * scale), sB}};
            }

            // R2·R3 = P0 = 1/(ω²·C1·C2) gives fo exactly; R2 = √(P/ρ).
            const double rootP0 = invW * invC2 * invK;
            const double Pmin = rootP0 * rootP0 / ((1 + B) * (1 + B));
            const double Pmax = B < 1 ? rootP0 * rootP0 / ((1 - B) * (1 - B)) : Infinity;
            const std::int64_t winLo = s_.r_.lo + tLo * nR_, winHi = s_.r_.hi + tHi * nR_;
            for (const auto& [sa, sb] : pieces) {
                if (!(sa <= sb * (1 + Slack))) continue;
                const double rhoA = sa * sa * (1 - Slack), rhoB = sb * sb * (1 + Slack);
                const auto [r2Lo, r2Hi] =
                    Span(R, rootP0 / ((1 + B) * sb), B < 1 ? rootP0 / ((1 - B) * sa) : Infinity, winLo, winHi);
                for (std::int64_t r2 = r2Lo; r2 <= r2Hi; ++r2) {
                    const double R2 = R.Value(r2);
                    const auto [r3Lo, r3Hi] =
                        Span(R, std::max(Pmin / R2, rhoA * R2), std::min(Pmax / R2, rhoB * R2), winLo, winHi);
                    if (r3Lo > r3Hi) continue;
                    const auto [r1Lo, r1Hi] = Span(R, R2 / hMax, B < 1 ? R2 / hMin : Infinity, winLo, winHi);
                    for (std::int64_t r3 = r3Lo; r3 <= r3Hi; ++r3) {
                        for (std::int64_t r1 = r1Lo; r1 <= r1Hi; ++r1) Consider({r1, r2, r3}, {c1, c2, None}, tLo, tHi);
                    }
                }
            }
        }
    }
}

// High-pass: H = C1/C2 depends on the capacitors alone, so each pair C1, C2 carries its gain
// error. Given the capacitors, Q = √(R2/R1)·√(C2·C3)/Σ and ω² = 1/(R1·R2·C2·C3): within an
// error bound B on fo and Q, R1·R2 lies within P0·(1 ± B)^−2 and R2/R1 within u0·(1 ∓ B)²,
// so R1 = √(R1R2 / (R2/R1)) lies within 1/(ωQΣ)·[(1 + B)^−2, (1 − B)^−2].
void SearchRun::HighPass() {
    const SeriesGrid& C = s_.cGrid_;
    const SeriesGrid& R = s_.rGrid_;
    const double Qr = request_.Q, Hr = request_.H;
    for (std::int64_t c2 = 0; c2 < nC_; ++c2) {
        const double C2 = C.Value(c2);
        const double B0 = std::min(Limit(), MaxListedError);
        const auto [c1Lo, c1Hi] = Span(C, C2 * Hr * (1 - B0), C2 * Hr * (1 + B0), c2 - spanC_, c2 + spanC_);
        for (std::int64_t c1 = c1Lo; c1 <= c1Hi; ++c1) {
            const double C1 = C.Value(c1);
            const double eH = Error(C1 / C2, Hr);
            for (std::int64_t c3 = std::max(c1, c2) - spanC_; c3 <= std::min(c1, c2) + spanC_; ++c3) {
                const double limit = Limit();
                if (eH > limit) break;
                // When the gain error ties the N-th result's error, a set can only rank
                // before it with a smaller second error: fo and Q must then stay below that.
                double B = limit;
                if (Full()) {
                    const SearchHit& worst = result_.hits.back();
                    if (eH >= worst.err - 2 * Tie && eH > worst.second + Tie) B = worst.second + Tie;
                }
                B = std::min(B, MaxListedError);
                const std::int64_t tLo = CeilDiv(s_.c_.lo - std::min({c1, c2, c3}), nC_);
                const std::int64_t tHi = FloorDiv(s_.c_.hi - std::max({c1, c2, c3}), nC_);
                if (tLo > tHi) continue;
                const double C3 = C.Value(c3);
                const double sum = C1 + C2 + C3;
                const double P0 = 1 / (w_ * w_ * C2 * C3);              // R1·R2 for fo exactly
                const double u0 = (Qr * sum) * (Qr * sum) / (C2 * C3);  // R2/R1 for Q exactly
                const double R1ideal = 1 / (w_ * Qr * sum);
                const double Pmin = P0 / ((1 + B) * (1 + B)), Pmax = B < 1 ? P0 / ((1 - B) * (1 - B)) : Infinity;
                const double uMin = u0 * (1 - B) * (1 - B), uMax = u0 * (1 + B) * (1 + B);
                const std::int64_t winLo = s_.r_.lo + tLo * nR_, winHi = s_.r_.hi + tHi * nR_;
                const auto [r1Lo, r1Hi] = Span(R, R1ideal / ((1 + B) * (1 + B)),
                                               B < 1 ? R1ideal / ((1 - B) * (1 - B)) : Infinity, winLo, winHi);
                for (std::int64_t r1 = r1Lo; r1 <= r1Hi; ++r1) {
                    const double R1 = R.Value(r1);
                    const auto [r2Lo, r2Hi] =
                        Span(R, std::max(Pmin / R1, uMin * R1), std::min(Pmax / R1, uMax * R1), winLo, winHi);
                    for (std::int64_t r2 = r2Lo; r2 <= r2Hi; ++r2) Consider({r1, r2, None}, {c1, c2, c3}, tLo, tHi);
                }
            }
        }
    }
}

}  // namespace velmora::analysis
