#pragma once

#include <array>

#include "analysis/StandardValueSearch.h"

namespace velmora::analysis {

// Requests that once ran for seconds to minutes (each with velmora-cli's defaults: fo 1k,
// Q 1, H 1, Zref 10k, ranges 100 … 10M and 100p … 10u): far out of reach, or with a best
// set far off, so that the bounds on the parts grow loose.
struct NamedSearch {
    const char* name;
    SearchSpace space;
    SearchRequest request;
};

inline constexpr SearchSpace AllOf(std::int32_t er, std::int32_t ec) { return {er, ec, 100, 10e6, 100e-12, 10e-6}; }

inline constexpr std::array<NamedSearch, 7> WorstSearchRequests = {{
    {"HighPassQ300E96E96", AllOf(96, 96), {FilterForm::HighPass, 1000, 300, 1, 10e3}},
    {"LowPassQ1e3E192E192", AllOf(192, 192), {FilterForm::LowPass, 1000, 1000, 1, 10e3}},
    {"HighPassFo1e12E192E192", AllOf(192, 192), {FilterForm::HighPass, 1e12, 1, 1, 10e3}},
    {"LowPassH1e-300E192E192", AllOf(192, 192), {FilterForm::LowPass, 1000, 1, 1e-300, 10e3}},
    {"LowPassFo1MQ20H10E192E192", AllOf(192, 192), {FilterForm::LowPass, 1e6, 20, 10, 10e3}},
    {"LowPassFo1MQ20H10E96E96", AllOf(96, 96), {FilterForm::LowPass, 1e6, 20, 10, 10e3}},
    {"HighPassFo1MQ20H10E3E192", AllOf(3, 192), {FilterForm::HighPass, 1e6, 20, 10, 10e3}},
}};

}  // namespace velmora::analysis
