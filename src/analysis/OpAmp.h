#pragma once

namespace velmora::analysis {

// The DC open-loop gain assumed when only the gain-bandwidth product is known (100 dB).
inline constexpr double DefaultOpenLoopGain = 100000;

// The op-amp of the filter: ideal (infinite gain), or a single pole with
// 1/A(s) = 1/A0 + s/(2π·GBW), GBW in hertz and A0 the DC open-loop gain.
struct OpAmp {
    bool ideal = true;
    double gbw = 0;
    double a0 = 0;

    static constexpr OpAmp Ideal() { return {}; }
    static constexpr OpAmp SinglePole(double gbw, double a0 = DefaultOpenLoopGain) { return {false, gbw, a0}; }
};

}  // namespace velmora::analysis
