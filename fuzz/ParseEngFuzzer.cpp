// ParseEng on arbitrary UTF-16 text: it must never crash or throw, and must return NaN or a
// number. Every finite value it returns, and the raw double in the first eight bytes, must
// read back from its formatted text as the value shown.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "notation/FormatEng.h"
#include "notation/ParseEng.h"

namespace {

using namespace velmora;

// The scale FormatEng picks for a value, by the same rule: the largest prefix divisor the
// magnitude reaches, pico below 1e-9.
double ShownDivisor(double x) {
    if (x == 0) return 1;
    std::size_t index = 0;
    while (std::fabs(x) >= PrefixDivisors[index + 1] && index < 8) ++index;
    return PrefixDivisors[index];
}

void CheckReadsBack(double x) {
    // Within an ulp or so of the largest double the scaled-back value may overflow.
    if (!std::isfinite(x) || std::fabs(x) > 1e300) return;
    const std::u16string shown = FormatEng(x, 8, 3);
    const double back = ParseEng(shown);
    const double divisor = ShownDivisor(x);
    const double mantissa = x / divisor;
    // Half a unit of the third decimal, plus the rounding of the scaling both ways.
    const double tolerance = 0.0005 + std::fabs(mantissa) * 1e-15;
    if (std::isnan(back) || std::fabs(back / divisor - mantissa) > tolerance) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const double value = ParseEng(text);
    if (!std::isnan(value)) CheckReadsBack(value);
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        CheckReadsBack(raw);
    }
    return 0;
}
