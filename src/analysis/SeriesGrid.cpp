#include "analysis/SeriesGrid.h"

#include <bit>

#include "notation/ESeries.h"

namespace velmora::analysis {

namespace {

constexpr int KeyShift = 45;  // keeps the sign, 11 exponent bits and 7 mantissa bits

std::uint64_t Key(double x) { return std::bit_cast<std::uint64_t>(x) >> KeyShift; }

}  // namespace

SeriesGrid::SeriesGrid(std::int32_t n, std::int64_t first, std::int64_t last) : n_(n), first_(first), last_(last) {
    values_.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::int64_t g = first; g <= last; ++g) {
        const std::int64_t d = FloorDiv(g, n);
        values_.push_back(StandardValue(g - d * n, n, d));
    }
    firstKey_ = Key(values_.front());
    const std::uint64_t lastKey = Key(values_.back());
    positions_.resize(static_cast<std::size_t>(lastKey - firstKey_ + 1));
    std::int64_t g = first_;
    for (std::size_t b = 0; b < positions_.size(); ++b) {
        const double start = std::bit_cast<double>((firstKey_ + b) << KeyShift);
        while (g <= last_ && Value(g) < start) ++g;
        positions_[b] = g;
    }
}

std::int64_t SeriesGrid::Bucket(double x) const {
    if (!(x > 0)) return -1;
    const std::uint64_t key = Key(x);
    if (key < firstKey_) return -1;
    if (key - firstKey_ >= positions_.size()) return static_cast<std::int64_t>(positions_.size());
    return static_cast<std::int64_t>(key - firstKey_);
}

std::int64_t SeriesGrid::FirstAtLeast(double x) const {
    const std::int64_t b = Bucket(x);
    if (b < 0) return first_;
    if (b >= static_cast<std::int64_t>(positions_.size())) return last_ + 1;
    std::int64_t g = positions_[static_cast<std::size_t>(b)];
    while (g <= last_ && Value(g) < x) ++g;
    return g;
}

std::int64_t SeriesGrid::LastAtMost(double x) const {
    const std::int64_t b = Bucket(x);
    if (b < 0) return first_ - 1;
    if (b >= static_cast<std::int64_t>(positions_.size())) return last_;
    std::int64_t g = positions_[static_cast<std::size_t>(b)];
    while (g <= last_ && Value(g) <= x) ++g;
    return g - 1;
}

}  // namespace velmora::analysis
