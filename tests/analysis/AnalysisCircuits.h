#pragma once

#include <limits>
#include <string>
#include <vector>

#include "filter/FilterParts.h"

namespace velmora::analysis::testing_support {

struct Circuit {
    std::string name;
    FilterForm form;
    FilterParts parts;
};

inline void PrintTo(const Circuit& c, std::ostream* os) { *os << c.name; }

// Circuits of both forms over a wide range of Q, H and impedance levels. The part the form
// does not use is NaN, so any use of it shows.
inline std::vector<Circuit> Circuits() {
    const double unused = std::numeric_limits<double>::quiet_NaN();
    return {
        {"LowPassDesigned", FilterForm::LowPass, {13e3, 13e3, 18e3, 33e-9, 3.3e-9, unused}},
        {"LowPassQ10", FilterForm::LowPass, {13e3, 13e3, 18e3, 330e-9, 330e-12, unused}},
        {"LowPassLowQGain10", FilterForm::LowPass, {1e3, 10e3, 2e3, 100e-9, 10e-9, unused}},
        {"LowPassMegohm", FilterForm::LowPass, {2.2e6, 1e6, 4.7e6, 1e-9, 10e-12, unused}},
        {"HighPassDesigned", FilterForm::HighPass, {5.1e3, 51e3, unused, 10e-9, 10e-9, 10e-9}},
        {"HighPassQ10", FilterForm::HighPass, {510, 510e3, unused, 10e-9, 10e-9, 10e-9}},
        {"HighPassGainFifth", FilterForm::HighPass, {1e3, 10e3, unused, 2e-6, 10e-6, 4.7e-6}},
    };
}

}  // namespace velmora::analysis::testing_support
