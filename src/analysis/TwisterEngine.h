#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velmora::analysis {

// The C++ standard's std::mt19937_64 (the 64-bit Mersenne Twister: seeding, refill and
// tempering as the standard defines them), the same numbers for the same seed. Its refill
// takes the twist matrix by a mask where the standard library's compiled form branches on a
// random bit and so mispredicts every other number.
class TwisterEngine {
public:
    explicit TwisterEngine(std::uint64_t seed) {
        x_[0] = seed;
        for (std::size_t i = 1; i < N; ++i) x_[i] = F * (x_[i - 1] ^ (x_[i - 1] >> 62)) + i;
    }

    std::uint64_t operator()() {
        if (next_ == N) Refill();
        std::uint64_t z = x_[next_++];
        z ^= (z >> 29) & 0x5555'5555'5555'5555ULL;
        z ^= (z << 17) & 0x71d6'7fff'eda6'0000ULL;
        z ^= (z << 37) & 0xfff7'eee0'0000'0000ULL;
        return z ^ (z >> 43);
    }

private:
    static constexpr std::size_t N = 312;
    static constexpr std::size_t M = 156;
    static constexpr std::uint64_t A = 0xb502'6f5a'a966'19e9ULL;
    static constexpr std::uint64_t F = 6364136223846793005ULL;
    static constexpr std::uint64_t Upper = ~std::uint64_t{0} << 31;

    static std::uint64_t Twist(std::uint64_t x, std::uint64_t next, std::uint64_t far) {
        const std::uint64_t y = (x & Upper) | (next & ~Upper);
        return far ^ (y >> 1) ^ (A & (0 - (y & 1)));
    }

    void Refill() {
        std::size_t k = 0;
        for (; k < N - M; ++k) x_[k] = Twist(x_[k], x_[k + 1], x_[k + M]);
        for (; k < N - 1; ++k) x_[k] = Twist(x_[k], x_[k + 1], x_[k + M - N]);
        x_[N - 1] = Twist(x_[N - 1], x_[0], x_[M - 1]);
        next_ = 0;
    }

    std::array<std::uint64_t, N> x_{};
    std::size_t next_ = N;
};

}  // namespace velmora::analysis
