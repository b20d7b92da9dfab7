#pragma once

#include <cstdint>
#include <span>

#include "analysis/TwisterEngine.h"

namespace velmora::analysis {

// Reproducible random numbers: the same seed gives the same sequence on every compiler,
// standard library and maths library. std::mt19937_64 is fully specified by the standard
// (TwisterEngine gives its numbers); the standard distributions are not, so the mapping to
// uniform and normal values is our own and uses only +, −, ×, ÷ and the square root (all correctly rounded in IEEE 754):
// - Uniform(): the top 53 bits of one 64-bit draw, times 2^−53, in [0, 1);
// - Normal(): Marsaglia's polar method on pairs of Uniform() mapped to [−1, 1), with the
//   logarithm computed by DeterministicLog below; the second value of a pair is kept for
//   the next call.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : engine_(seed) {}

    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double Normal();
    // The next out.size() values of Normal(), the same as calling it that often, drawn a
    // batch of pairs at a time so that their logarithms run side by side.
    void Normals(std::span<double> out);

private:
    TwisterEngine engine_;  // std::mt19937_64's numbers
    double spare_ = 0;
    bool hasSpare_ = false;
};

// Natural logarithm of x > 0 from its binary exponent and an atanh series, with a fixed
// order of operations: the same bits everywhere, within 2 ulp of the true value.
double DeterministicLog(double x);

}  // namespace velmora::analysis
