#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace velmora::cascade {

// A figure in a problem's message: four significant digits.
inline std::string Figure(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", x);
    return text;
}

// " (got x)" after a limit, for a finite x; nothing for a value that is no number, so that a
// message never shows an infinity or a NaN.
inline std::string Got(double x) { return std::isfinite(x) ? " (got " + Figure(x) + ")" : ""; }

}  // namespace velmora::cascade
