#include "numeric/Real.h"

namespace velmora {

const char* ArithmeticFault::what() const noexcept {
    switch (kind_) {
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    case FaultKind::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

void RaiseFault(FaultKind kind) { throw ArithmeticFault(kind); }

namespace {

// The doubles in [-2^63, 2^63) convert to a 64-bit integer; anything else is invalid.
std::int64_t ToInteger(double whole) {
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (!(whole >= -limit && whole < limit)) RaiseFault(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(whole);
}

}  // namespace

std::int64_t RoundToInteger(Real x) { return ToInteger(std::nearbyint(x.value())); }

std::int64_t TruncToInteger(Real x) { return ToInteger(std::trunc(x.value())); }

}  // namespace velmora
