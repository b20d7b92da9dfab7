#include "analysis/BucketSpread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace velmora::analysis {

namespace {

// About this many values per bucket, and at most this many buckets: the table stays in the
// fast caches, and the buckets that are sorted hold a few percent of the values.
constexpr std::size_t ValuesPerBucket = 32;
constexpr std::size_t MaxBuckets = 2048;  // an index fits 16 bits
// The binades m a running sum may stay in for a bucket to be added whole: the unit 2^(m−52)
// and its inverse stay normal, and a term (at most 2^(m+1)) times the inverse stays exact.
constexpr int MinBinade = -960;
constexpr int MaxBinade = 52;
constexpr double UnitsLimit = 0x1p53;  // multiples of the unit below 2^(m+1)
constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

struct Bucket {
    std::uint32_t count = 0;
    std::uint32_t rank = 0;  // of its smallest value among all values
    double edge = 0;         // about its lowest scaled value; the moments are taken from it
    double dev1 = 0;         // Σ(x − edge) over its scaled values x
    double dev2 = 0;         // Σ(x − edge)²
    int binade = 0;          // of the running sum over it, when added whole
    bool late = false;       // to be copied after the pass that found it cannot be added whole
    std::uint32_t slot = NoSlot;  // where its copied values begin
    bool sorted = false;
};

// What a pass does with a bucket's values, and what it needs for that: a bucket added whole
// counts its terms in units of 2^(binade−52); a bucket to copy copies its values to `fill`
// onwards (those are then added one by one in ascending order).
struct Lane {
    enum State : std::uint8_t { Done, Whole, Copy };
    double perUnit = 0;  // 2^(52−binade)
    std::int64_t units = 0;
    std::uint32_t fill = 0;
    State state = Done;
};

// The buckets of one set of values and the values copied out of some of them.
class BucketTable {
public:
    BucketTable(std::span<const double> values, double low, double scale, std::size_t buckets, double down)
        : values_(values), down_(down), buckets_(buckets), lanes_(buckets), ranks_(buckets), of_(values.size()) {
        for (std::size_t b = 0; b < buckets; ++b) buckets_[b].edge = (low + static_cast<double>(b) / scale) * down;
        // The bucket never decreases with the value: each step rounds monotonically.
        const auto last = static_cast<std::int64_t>(buckets - 1);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = values[i];
            const auto b = std::min(static_cast<std::int64_t>((v - low) * scale), last);
            of_[i] = static_cast<std::uint16_t>(b);
            Bucket& k = buckets_[static_cast<std::size_t>(b)];
            ++k.count;
            const double x = v * down - k.edge;
            k.dev1 += x;
            k.dev2 += x * x;
        }
        std::uint32_t rank = 0;
        for (std::size_t b = 0; b < buckets; ++b) {
            buckets_[b].rank = ranks_[b] = rank;
            rank += buckets_[b].count;
        }
    }

    // The width of a bucket in scaled values.
    double Width(double scale) const { return down_ / scale; }
    const std::vector<Bucket>& Buckets() const { return buckets_; }

    // The value of the given rank in ascending order; its bucket is copied by the next pass.
    void WantRank(std::size_t rank) { lanes_[BucketOfRank(rank)].state = Lane::Copy; }
    double ValueAtRank(std::size_t rank) {
        const std::size_t b = BucketOfRank(rank);
        return Sorted(b)[rank - buckets_[b].rank];
    }

    // Decides for each bucket not yet copied whether the sum of `termSums` (about each
    // bucket's sum of terms, within `margin` of the running sum at every bucket) stays in one
    // binade over it: then it is added whole, else copied.
    void Plan(const std::vector<double>& termSums, double margin) {
        double before = 0;
        for (std::size_t b = 0; b < buckets_.size(); ++b) {
            Bucket& k = buckets_[b];
            Lane& lane = lanes_[b];
            if (k.count == 0 || k.slot != NoSlot) {
                lane.state = Lane::Done;
                if (k.count == 0) continue;
            }
            const double after = before + std::max(termSums[b], 0.0);
            if (k.slot == NoSlot && lane.state != Lane::Copy) {
                const double lowest = before - margin;
                const int m = lowest > 0 ? std::ilogb(lowest) : MinBinade - 1;
                if (m >= MinBinade && m <= MaxBinade && after + margin < std::ldexp(1.0, m + 1)) {
                    lane = {std::ldexp(1.0, 52 - m), 0, 0, Lane::Whole};
                    k.binade = m;
                } else {
                    lane.state = Lane::Copy;
                }
            }
            before = after;
        }
    }

    // The sum of term(v) over the values prepared: one pass in which the buckets to copy are
    // copied and the whole buckets count their terms in units; a term halfway between two
    // units (or too large for the binade) makes its bucket one to copy after all, by a
    // second pass.
    template <class Term>
    void Prepare(Term term) {
        AssignSlots();
        for (std::size_t i = 0; i < values_.size(); ++i) {
            Lane& lane = lanes_[of_[i]];
            if (lane.state == Lane::Whole) [[likely]] {
                const double q = term(values_[i]) * lane.perUnit;  // exact: a power of two
                const auto units = static_cast<std::int64_t>(std::min(q, UnitsLimit));
                const double rest = q - static_cast<double>(units);  // exact below the limit
                if (rest == 0.5 || !(q < UnitsLimit)) [[unlikely]] {
                    lane.state = Lane::Done;
                    buckets_[of_[i]].late = true;
                }
                lane.units += units + static_cast<std::int64_t>(rest > 0.5);
            } else if (lane.state == Lane::Copy) {
                copies_[lane.fill++] = values_[i];
            }
        }
        bool waiting = false;
        for (std::size_t b = 0; b < buckets_.size(); ++b) {
            if (lanes_[b].state == Lane::Copy) lanes_[b].state = Lane::Done;
            if (buckets_[b].late) {
                buckets_[b].late = false;
                lanes_[b].state = Lane::Copy;
                waiting = true;
            }
        }
        if (!waiting) return;
        AssignSlots();
        for (std::size_t i = 0; i < values_.size(); ++i) {
            Lane& lane = lanes_[of_[i]];
            if (lane.state == Lane::Copy) copies_[lane.fill++] = values_[i];
        }
        for (Lane& lane : lanes_) {
            if (lane.state == Lane::Copy) lane.state = Lane::Done;
        }
    }

    // The sum of term(v) over the values in ascending order, as a running double sum gives
    // it; nothing when a bucket added whole turns out not to keep the running sum in its
    // binade (the margin was too small).
    template <class Term>
    std::optional<double> AscendingSum(Term term) {
        double s = 0;
        for (std::size_t b = 0; b < buckets_.size(); ++b) {
            const Lane& lane = lanes_[b];
            if (buckets_[b].count == 0) continue;
            if (lane.state == Lane::Whole) {
                if (!(s > 0) || std::ilogb(s) != buckets_[b].binade) return std::nullopt;
                const auto before = static_cast<std::int64_t>(s * lane.perUnit);  // exact: s is a multiple
                const std::int64_t after = before + lane.units;
                if (static_cast<double>(after) >= UnitsLimit) return std::nullopt;
                s = static_cast<double>(after) / lane.perUnit;  // exact: a multiple below 2^(binade+1)
            } else {
                for (const double v : Sorted(b)) s += term(v);
            }
        }
        return s;
    }

private:
    std::size_t BucketOfRank(std::size_t rank) const {
        const auto after = std::upper_bound(ranks_.begin(), ranks_.end(), rank);
        return static_cast<std::size_t>(after - ranks_.begin()) - 1;
    }

    void AssignSlots() {
        for (std::size_t b = 0; b < buckets_.size(); ++b) {
            Bucket& k = buckets_[b];
            if (lanes_[b].state == Lane::Copy && k.slot == NoSlot) {
                k.slot = lanes_[b].fill = static_cast<std::uint32_t>(copies_.size());
                copies_.resize(copies_.size() + k.count);
            }
        }
    }

    std::span<double> Sorted(std::size_t b) {
        Bucket& k = buckets_[b];
        const std::span<double> slice(copies_.data() + k.slot, k.count);
        if (!k.sorted) {
            std::sort(slice.begin(), slice.end());
            k.sorted = true;
        }
        return slice;
    }

    std::span<const double> values_;
    double down_;
    std::vector<Bucket> buckets_;
    std::vector<Lane> lanes_;
    std::vector<std::uint32_t> ranks_;
    std::vector<std::uint16_t> of_;  // each value's bucket
    std::vector<double> copies_;
};

// A bound on how far a running sum of n terms, and its estimate from the buckets, may lie
// from the sum of the terms: n + the buckets' roundings of 2^−53 each, with room to spare.
double RoundingMargin(double total, std::size_t n, std::size_t buckets) {
    return total * static_cast<double>(n + 4 * buckets) * 0x1p-50;
}

}  // namespace

std::optional<Spread> SpreadByBuckets(std::span<const double> values) {
    const std::size_t n = values.size();
    if (n < BucketSpreadMin || n >= NoSlot) return std::nullopt;
    // The range in four independent lanes; a NaN or an infinity makes v − v a NaN.
    std::array<double, 4> lows, highs, nan{};
    lows.fill(values.front());
    highs.fill(values.front());
    for (std::size_t i = 0; i + 4 <= n; i += 4) {
        for (std::size_t j = 0; j < 4; ++j) {
            const double v = values[i + j];
            lows[j] = v < lows[j] ? v : lows[j];
            highs[j] = v > highs[j] ? v : highs[j];
            nan[j] = v - v != 0 ? 1 : nan[j];
        }
    }
    for (std::size_t i = n - n % 4; i < n; ++i) {
        const double v = values[i];
        lows[0] = v < lows[0] ? v : lows[0];
        highs[0] = v > highs[0] ? v : highs[0];
        nan[0] = v - v != 0 ? 1 : nan[0];
    }
    const double low = std::min({lows[0], lows[1], lows[2], lows[3]});
    const double high = std::max({highs[0], highs[1], highs[2], highs[3]});
    if (nan[0] + nan[1] + nan[2] + nan[3] != 0 || !(low > 0) || !(high > low)) return std::nullopt;
    // As Summarise: the sums run on the values scaled by 2^−exponent, here a normal number, so
    // that v · down is the value ldexp(v, −exponent) gives.
    const int exponent = std::ilogb(high);
    if (exponent < -1000 || exponent > 1000) return std::nullopt;
    const double down = std::ldexp(1.0, -exponent);
    const std::size_t buckets = std::clamp<std::size_t>(n / ValuesPerBucket, 1, MaxBuckets);
    const double scale = static_cast<double>(buckets) / (high - low);
    if (!std::isfinite(scale)) return std::nullopt;
    BucketTable table(values, low, scale, buckets, down);

    std::array<PercentileRank, SpreadPercentiles.size()> ranks{};
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        ranks[i] = RankOf(n, SpreadPercentiles[i]);
        if (!ranks[i].last) {
            table.WantRank(ranks[i].low);
            table.WantRank(ranks[i].low + 1);
        }
    }

    const auto scaled = [down](double v) { return v * down; };
    std::vector<double> termSums(buckets);
    double total = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        const Bucket& k = table.Buckets()[b];
        total += termSums[b] = static_cast<double>(k.count) * k.edge + k.dev1;
    }
    table.Plan(termSums, RoundingMargin(total, n, buckets));
    table.Prepare(scaled);
    const std::optional<double> sum = table.AscendingSum(scaled);
    if (!sum) return std::nullopt;
    const double count = static_cast<double>(n);
    const double mean = *sum / count;

    const auto square = [down, mean](double v) {
        const double d = v * down - mean;
        return d * d;
    };
    // Σ(x − mean)² from the moments about each bucket's edge c: Σ(x − c)² + 2(c − mean)Σ(x − c)
    // + count·(c − mean)², within a few roundings of every term and of width² per value.
    double squaresTotal = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        const Bucket& k = table.Buckets()[b];
        const double c = k.edge - mean;
        squaresTotal += termSums[b] = k.dev2 + 2 * c * k.dev1 + static_cast<double>(k.count) * c * c;
    }
    const double width = table.Width(scale);
    table.Plan(termSums, RoundingMargin(squaresTotal, n, buckets) + (squaresTotal + count * width * width) * 0x1p-46);
    table.Prepare(square);
    const std::optional<double> squares = table.AscendingSum(square);
    if (!squares) return std::nullopt;

    std::array<double, SpreadPercentiles.size()> percentiles{};
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (ranks[i].last) {
            percentiles[i] = high;
        } else {
            const double below = table.ValueAtRank(ranks[i].low);
            percentiles[i] = below + ranks[i].fraction * (table.ValueAtRank(ranks[i].low + 1) - below);
        }
    }
    Spread s;
    s.mean = std::ldexp(mean, exponent);
    s.std = std::ldexp(std::sqrt(*squares / (count - 1)), exponent);
    s.min = low;
    s.p0_135 = percentiles[0];
    s.p2_5 = percentiles[1];
    s.p50 = percentiles[2];
    s.p97_5 = percentiles[3];
    s.p99_865 = percentiles[4];
    s.max = high;
    return s;
}

}  // namespace velmora::analysis
