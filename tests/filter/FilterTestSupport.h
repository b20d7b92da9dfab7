#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "filter/CalcState.h"

namespace velmora::testing_support {

// Each test works on a state of its own, zeroed as a new calculator's.
class FreshCalcState : public ::testing::Test {
protected:
    TCalcState state;
};

// `expected` given to three significant digits: |actual - expected| must stay within half a
// unit of the third digit.
inline ::testing::AssertionResult NearThreeDigits(double actual, double expected) {
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 2);
    if (std::fabs(actual - expected) <= unit / 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " to three digits";
}

// The Real fields of the state, by name, for checking which ones a computation wrote.
inline std::vector<std::pair<std::string, Real TCalcState::*>> RealFields() {
    return {{"FoResult", &TCalcState::FoResult}, {"QResult", &TCalcState::QResult},
            {"HResult", &TCalcState::HResult},   {"C1", &TCalcState::C1},
            {"C2", &TCalcState::C2},             {"C3", &TCalcState::C3},
            {"R1", &TCalcState::R1},             {"R2", &TCalcState::R2},
            {"R3", &TCalcState::R3},             {"Fo", &TCalcState::Fo},
            {"Q", &TCalcState::Q},               {"H", &TCalcState::H},
            {"R1Raw", &TCalcState::R1Raw},       {"R2Raw", &TCalcState::R2Raw},
            {"R3Raw", &TCalcState::R3Raw},       {"C1Raw", &TCalcState::C1Raw},
            {"C2Raw", &TCalcState::C2Raw},       {"C3Raw", &TCalcState::C3Raw}};
}

// Names of the Real fields whose bits differ between two states.
inline std::vector<std::string> ChangedFields(const TCalcState& before, const TCalcState& after) {
    std::vector<std::string> changed;
    for (const auto& [name, field] : RealFields()) {
        const double a = (before.*field).value();
        const double b = (after.*field).value();
        if (std::memcmp(&a, &b, sizeof a) != 0) changed.push_back(name);
    }
    return changed;
}

// Every Real field set to one recognisable value, so that writes show.
inline void FillWithSentinel(TCalcState& state, double sentinel) {
    for (const auto& [name, field] : RealFields()) state.*field = sentinel;
}

}  // namespace velmora::testing_support
