#pragma once

// Checked IEEE double arithmetic.
//
// The calculator's numeric rule: a division by zero, an invalid operation (0/0, inf-inf,
// 0*inf, the square root of a negative number, an ordered comparison with NaN) or an
// overflow raises ArithmeticFault at the first faulting operation and abandons the running
// computation. Underflow, subnormal operands and inexact results never fault. Operations on
// a quiet NaN propagate it without a fault, as IEEE 754 does.
//
// `Real` is a double with those checks. Arithmetic on Reals builds a small expression that
// is evaluated strictly from left to right when it becomes a Real (or is compared), so a
// formula written as `1 / (Q * w * sqrt(a * b))` faults at exactly the operation that a
// left-to-right evaluation reaches first, whatever order the compiler picks for operands.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <type_traits>

namespace velmora {

enum class FaultKind { DivisionByZero, InvalidOperation, Overflow };

class ArithmeticFault : public std::exception {
public:
    explicit ArithmeticFault(FaultKind kind) noexcept : kind_(kind) {}
    FaultKind kind() const noexcept { return kind_; }
    // "Floating point division by zero", "Invalid floating point operation" or
    // "Floating point overflow".
    const char* what() const noexcept override;

private:
    FaultKind kind_;
};

[[noreturn]] void RaiseFault(FaultKind kind);

class Real;

template <class T>
struct IsRealExpression : std::false_type {};
template <>
struct IsRealExpression<Real> : std::true_type {};

// A Real or an unevaluated expression of Reals.
template <class T>
concept RealExpression = IsRealExpression<std::remove_cvref_t<T>>::value;

// Anything that may stand in a formula: a Real expression or a plain number.
template <class T>
concept RealTerm = RealExpression<T> || std::is_arithmetic_v<std::remove_cvref_t<T>>;

class Real {
public:
    constexpr Real() noexcept = default;
    constexpr Real(double v) noexcept : v_(v) {}  // NOLINT: numbers join formulas freely
    template <RealExpression E>
        requires(!std::same_as<std::remove_cvref_t<E>, Real>)
    Real(const E& e) : Real(e.eval()) {}  // NOLINT: a formula becomes a value by assignment

    constexpr double value() const noexcept { return v_; }
    constexpr Real eval() const noexcept { return *this; }

private:
    double v_ = 0.0;
};

namespace detail {

// The checks of one finished operation r = a op b (not for division by zero, see Divide).
inline double CheckResult(double r, double a, double b) {
    if (std::isnan(r)) {
        if (!std::isnan(a) && !std::isnan(b)) RaiseFault(FaultKind::InvalidOperation);
    } else if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) {
        RaiseFault(FaultKind::Overflow);
    }
    return r;
}

struct Add {
    static double apply(double a, double b) { return CheckResult(a + b, a, b); }
};
struct Subtract {
    static double apply(double a, double b) { return CheckResult(a - b, a, b); }
};
struct Multiply {
    static double apply(double a, double b) { return CheckResult(a * b, a, b); }
};
struct Divide {
    static double apply(double a, double b) {
        // IEEE: a finite non-zero number over zero is a division by zero; 0/0 is invalid.
        if (b == 0.0 && std::isfinite(a) && a != 0.0) RaiseFault(FaultKind::DivisionByZero);
        return CheckResult(a / b, a, b);
    }
};
struct Negate {
    static double apply(double a) { return -a; }
};
struct SquareRoot {
    static double apply(double a) {
        if (a < 0.0) RaiseFault(FaultKind::InvalidOperation);  // sqrt(-0) is -0, no fault
        return std::sqrt(a);
    }
};
struct Exponential {
    static double apply(double a) {
        const double r = std::exp(a);
        if (std::isinf(r) && std::isfinite(a)) RaiseFault(FaultKind::Overflow);
        return r;
    }
};
struct NaturalLog {
    static double apply(double a) {
        if (a == 0.0) RaiseFault(FaultKind::DivisionByZero);  // ln(0) is a pole
        if (a < 0.0) RaiseFault(FaultKind::InvalidOperation);
        return std::log(a);
    }
};

inline Real Evaluate(const RealTerm auto& t) {
    if constexpr (RealExpression<decltype(t)>) {
        return t.eval();
    } else {
        return Real(static_cast<double>(t));
    }
}

// How an operand is held inside an expression: numbers and Reals by value, nested
// expressions by value too, so an expression never refers to a temporary.
template <class T>
using Held = std::conditional_t<RealExpression<T>, std::remove_cvref_t<T>, Real>;

template <class Op, class L, class R>
struct Binary {
    L left;
    R right;
    Real eval() const {
        const double a = left.eval().value();  // left operand first, then the right one
        const double b = right.eval().value();
        return Op::apply(a, b);
    }
};

template <class Op, class A>
struct Unary {
    A operand;
    Real eval() const { return Op::apply(operand.eval().value()); }
};

template <class Op, class L, class R>
auto MakeBinary(const L& l, const R& r) {
    return Binary<Op, Held<L>, Held<R>>{Held<L>(l), Held<R>(r)};
}

// An ordered comparison evaluates both sides in order; NaN on either side is invalid.
inline void CheckOrdered(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) RaiseFault(FaultKind::InvalidOperation);
}

}  // namespace detail

template <class Op, class L, class R>
struct IsRealExpression<detail::Binary<Op, L, R>> : std::true_type {};
template <class Op, class A>
struct IsRealExpression<detail::Unary<Op, A>> : std::true_type {};

// At least one side of an operator must be a Real expression; the other may be a number.
template <class A, class B>
concept RealOperands = RealTerm<A> && RealTerm<B> && (RealExpression<A> || RealExpression<B>);

template <class A, class B>
    requires RealOperands<A, B>
auto operator+(const A& a, const B& b) {
    return detail::MakeBinary<detail::Add>(a, b);
}
template <class A, class B>
    requires RealOperands<A, B>
auto operator-(const A& a, const B& b) {
    return detail::MakeBinary<detail::Subtract>(a, b);
}
template <class A, class B>
    requires RealOperands<A, B>
auto operator*(const A& a, const B& b) {
    return detail::MakeBinary<detail::Multiply>(a, b);
}
template <class A, class B>
    requires RealOperands<A, B>
auto operator/(const A& a, const B& b) {
    return detail::MakeBinary<detail::Divide>(a, b);
}
template <RealExpression A>
auto operator-(const A& a) {
    return detail::Unary<detail::Negate, std::remove_cvref_t<A>>{a};
}

template <RealExpression A>
auto sqrt(const A& a) {
    return detail::Unary<detail::SquareRoot, std::remove_cvref_t<A>>{a};
}
template <RealExpression A>
auto exp(const A& a) {
    return detail::Unary<detail::Exponential, std::remove_cvref_t<A>>{a};
}
template <RealExpression A>
auto ln(const A& a) {
    return detail::Unary<detail::NaturalLog, std::remove_cvref_t<A>>{a};
}

// The decimal logarithm used throughout: ln(x) × 0.4342944819032518.
template <RealExpression A>
auto log10(const A& a) {
    return ln(a) * 0.4342944819032518;
}

template <class A, class B>
    requires RealOperands<A, B>
bool operator<(const A& a, const B& b) {
    const double x = detail::Evaluate(a).value();
    const double y = detail::Evaluate(b).value();
    detail::CheckOrdered(x, y);
    return x < y;
}
template <class A, class B>
    requires RealOperands<A, B>
bool operator>(const A& a, const B& b) {
    const double x = detail::Evaluate(a).value();
    const double y = detail::Evaluate(b).value();
    detail::CheckOrdered(x, y);
    return x > y;
}
template <class A, class B>
    requires RealOperands<A, B>
bool operator<=(const A& a, const B& b) {
    const double x = detail::Evaluate(a).value();
    const double y = detail::Evaluate(b).value();
    detail::CheckOrdered(x, y);
    return x <= y;
}
template <class A, class B>
    requires RealOperands<A, B>
bool operator>=(const A& a, const B& b) {
    const double x = detail::Evaluate(a).value();
    const double y = detail::Evaluate(b).value();
    detail::CheckOrdered(x, y);
    return x >= y;
}
// Equality is a quiet comparison in IEEE 754: NaN compares unequal without a fault.
inline bool operator==(Real a, Real b) noexcept { return a.value() == b.value(); }

inline bool IsNaN(Real x) noexcept { return std::isnan(x.value()); }
inline Real Abs(Real x) noexcept { return std::fabs(x.value()); }

// Nearest integer, ties to even; a NaN or a value outside the 64-bit range is invalid.
std::int64_t RoundToInteger(Real x);
// Integer part, truncated toward zero; a NaN or a value outside the 64-bit range is invalid.
std::int64_t TruncToInteger(Real x);

}  // namespace velmora
