#pragma once

#include <optional>
#include <span>

#include "analysis/Statistics.h"

namespace velmora::analysis {

// The Spread that Summarise's sort and ascending sums give, bit for bit, without sorting the
// values: a Monte Carlo run's values are counted into buckets of equal width between their
// minimum and maximum (the bucket never decreases with the value, so the buckets in turn hold
// the ascending order), and only the few buckets that must be seen in order are sorted.
//
// Why the sums need no order inside the other buckets: while a running sum s of non-negative
// terms stays within one binade [2^m, 2^(m+1)), every double there is a multiple of
// u = 2^(m−52), so s + t rounds to s + (t rounded to the nearest multiple of u), whatever s
// is, unless t lies exactly halfway between two multiples (then the result depends on s). A
// bucket over which the running sum provably stays in one binade, and which holds no such
// halfway term, therefore adds the sum of its rounded terms, in any order; its integer count
// of u is exact. The buckets where the running sum crosses a binade, those with a halfway
// term, and those holding an order statistic of a percentile are sorted and added value by
// value as the ascending sum does. Every such claim is checked on the exact running sum when
// it is used.
//
// Gives nothing where it cannot vouch for the result: fewer than BucketSpreadMin values, a
// value that is not finite or not positive, all values equal, a range beyond the scaled
// arithmetic (Summarise then sorts).
std::optional<Spread> SpreadByBuckets(std::span<const double> values);

inline constexpr std::size_t BucketSpreadMin = 4096;

}  // namespace velmora::analysis
