#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "analysis/CircuitTopology.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The independent noise sources of the circuits: each resistor's thermal noise and the
// op-amp's input voltage and current noise. Capacitors and the op-amp's gain are noiseless.
enum class NoiseContributor { R1, R2, R3, En, In };

inline constexpr std::size_t NoiseContributorCount = 5;

// A value per contributor, indexed by NoiseContributor; the slot a form lacks (R3 of the
// high-pass form) holds 0.
using PerContributor = std::array<double, NoiseContributorCount>;

// Each form's sources in the order every table, column and list shows them: the form's
// resistors, then en and in.
inline constexpr std::array<NoiseContributor, 5> LowPassNoiseContributors = {
    NoiseContributor::R1, NoiseContributor::R2, NoiseContributor::R3, NoiseContributor::En, NoiseContributor::In};
inline constexpr std::array<NoiseContributor, 4> HighPassNoiseContributors = {
    NoiseContributor::R1, NoiseContributor::R2, NoiseContributor::En, NoiseContributor::In};

constexpr std::span<const NoiseContributor> NoiseContributors(FilterForm form) {
    if (form == FilterForm::LowPass) return LowPassNoiseContributors;
    return HighPassNoiseContributors;
}

// "R1", "R2", "R3", "en", "in": the name a table, a CSV column or a JSON key shows.
constexpr std::string_view NoiseContributorName(NoiseContributor c) {
    constexpr std::array<std::string_view, NoiseContributorCount> names = {"R1", "R2", "R3", "en", "in"};
    return names[static_cast<std::size_t>(c)];
}

// The resistor whose thermal noise a contributor is; none for en and in.
constexpr std::optional<Part> NoisyResistor(NoiseContributor c) {
    switch (c) {
    case NoiseContributor::R1:
        return Part::R1;
    case NoiseContributor::R2:
        return Part::R2;
    case NoiseContributor::R3:
        return Part::R3;
    case NoiseContributor::En:
    case NoiseContributor::In:
        break;
    }
    return std::nullopt;
}

constexpr std::size_t ContributorIndex(NoiseContributor c) { return static_cast<std::size_t>(c); }

}  // namespace velmora::analysis
