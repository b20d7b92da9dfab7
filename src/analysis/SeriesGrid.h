#pragma once

#include <cstdint>
#include <vector>

namespace velmora::analysis {

// The members of one E-series over a span of decades, by global index g = d·n + k (member
// k of decade d, value StandardValue(k, n, d)). Values rise strictly with g. A position
// table over the top bits of a double (exponent and 7 mantissa bits, buckets narrower than
// the closest members of E192) finds a value's neighbours in a step or two, without a
// binary search or a logarithm.
class SeriesGrid {
public:
    // Global indices first … last of series n (n ≥ 1).
    SeriesGrid(std::int32_t n, std::int64_t first, std::int64_t last);

    std::int32_t Series() const { return n_; }
    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return last_; }
    double Value(std::int64_t g) const { return values_[static_cast<std::size_t>(g - first_)]; }

    // The smallest index whose value is ≥ x (Last() + 1 when none), and the largest whose
    // value is ≤ x (First() − 1 when none). x must not be NaN.
    std::int64_t FirstAtLeast(double x) const;
    std::int64_t LastAtMost(double x) const;

private:
    std::int64_t Bucket(double x) const;  // index into positions_, clamped to −1 … size

    std::int32_t n_;
    std::int64_t first_;
    std::int64_t last_;
    std::vector<double> values_;
    std::uint64_t firstKey_ = 0;
    std::vector<std::int64_t> positions_;  // per bucket: the first index whose value ≥ its start
};

// Floor and ceiling of a / b for b > 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

}  // namespace velmora::analysis
