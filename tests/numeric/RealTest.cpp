/*
 * Checks that Real arithmetic throws an ArithmeticFault of the matching FaultKind exactly where
 * IEEE 754 signals division by zero, an invalid operation or overflow. It also checks that Real
 * stays quiet on underflow, on subnormals, on NaN propagation and on equality tests. Each
 * FaultCase wraps one expression in a lambda, and the parameterised test runs it and then either
 * expects no throw or catches the fault and compares its kind. Further tests fix the fault
 * messages, fix that operands fault in left-to-right order, and fix that results without a fault
 * equal the plain double computations bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "numeric/Real.h"

namespace velmora {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct FaultCase {
    std::string name;
    std::function<void()> run;
    std::optional<FaultKind> expected;  // nullopt: no fault
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class RealFaults : public testing::TestWithParam<FaultCase> {};

// If a case should fault but returns normally, it reaches FAIL. Any exception other than
// ArithmeticFault escapes the catch, and gtest reports it as an uncaught exception.
TEST_P(RealFaults, RaisesExactlyTheIeeeFault) {
    const FaultCase& c = GetParam();
    if (!c.expected) {
        EXPECT_NO_THROW(c.run());
        return;
    }
    try {
        c.run();
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), *c.expected);
    }
}

// Gives each lambda somewhere to pass its result, so the expression is a call argument and not a
// discarded statement.
Real Use(Real r) { return r; }

// Some quiet cases follow IEEE rules: inf/0 is exactly inf with no flag, and sqrt(-0.0) is -0.0.
// The product 1e-200*1e-200 underflows toward zero, which is not a fault here. exp(710) passes the
// largest double, about 1.8e308. Ordered comparisons such as < and >= with a NaN are invalid,
// while == is not.
INSTANTIATE_TEST_SUITE_P(
    Operations, RealFaults,
    testing::Values(
        FaultCase{"OneOverZero", [] { Use(1 / Real(0)); }, FaultKind::DivisionByZero},
        FaultCase{"MinusOneOverMinusZero", [] { Use(Real(-1) / -0.0); }, FaultKind::DivisionByZero},
        FaultCase{"ZeroOverZero", [] { Use(Real(0) / 0); }, FaultKind::InvalidOperation},
        FaultCase{"InfOverZeroIsQuiet", [] { Use(Real(Inf) / 0); }, std::nullopt},
        FaultCase{"InfMinusInf", [] { Use(Real(Inf) - Inf); }, FaultKind::InvalidOperation},
        FaultCase{"ZeroTimesInf", [] { Use(Real(0) * Inf); }, FaultKind::InvalidOperation},
        FaultCase{"InfOverInf", [] { Use(Real(Inf) / Inf); }, FaultKind::InvalidOperation},
        FaultCase{"SqrtOfNegative", [] { Use(sqrt(Real(-1e-300))); }, FaultKind::InvalidOperation},
        FaultCase{"SqrtOfMinusZeroIsQuiet", [] { Use(sqrt(Real(-0.0))); }, std::nullopt},
        FaultCase{"LnOfZero", [] { Use(ln(Real(0))); }, FaultKind::DivisionByZero},
        FaultCase{"LnOfNegative", [] { Use(ln(Real(-1))); }, FaultKind::InvalidOperation},
        FaultCase{"ProductOverflow", [] { Use(Real(1e200) * 1e200); }, FaultKind::Overflow},
        FaultCase{"SumOverflow", [] { Use(Real(1.7e308) + 1.7e308); }, FaultKind::Overflow},
        FaultCase{"QuotientOverflow", [] { Use(Real(1e300) / 1e-300); }, FaultKind::Overflow},
        FaultCase{"ExpOverflow", [] { Use(exp(Real(710))); }, FaultKind::Overflow},
        FaultCase{"UnderflowIsQuiet", [] { Use(Real(1e-200) * 1e-200); }, std::nullopt},
        FaultCase{"SubnormalOperandIsQuiet", [] { Use(Real(5e-324) * 0.5); }, std::nullopt},
        FaultCase{"ExpUnderflowIsQuiet", [] { Use(exp(Real(-800))); }, std::nullopt},
        FaultCase{"NaNArithmeticIsQuiet", [] { Use(Real(NaN) * 2 + 1); }, std::nullopt},
        FaultCase{"LessWithNaN", [] { (void)(Real(NaN) < 1); }, FaultKind::InvalidOperation},
        FaultCase{"GreaterEqualWithNaN", [] { (void)(Real(1) >= NaN); }, FaultKind::InvalidOperation},
        FaultCase{"EqualityWithNaNIsQuiet", [] { (void)(Real(NaN) == 1); }, std::nullopt},
        FaultCase{"RoundNaNToInteger", [] { RoundToInteger(NaN); }, FaultKind::InvalidOperation},
        FaultCase{"TruncHugeToInteger", [] { TruncToInteger(1e19); }, FaultKind::InvalidOperation}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(RealFaultText, NamesEachFault) {
    EXPECT_STREQ(ArithmeticFault(FaultKind::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(ArithmeticFault(FaultKind::InvalidOperation).what(), "Invalid floating point operation");
    EXPECT_STREQ(ArithmeticFault(FaultKind::Overflow).what(), "Floating point overflow");
}

// Operands are evaluated from left to right, so the first fault in reading order wins even
// where the compiler would pick another order for a plain expression.
TEST(RealEvaluationOrder, LeftOperandFaultsFirst) {
    // In the first expression, big*big would be 1e600, which is beyond the range of a double, so
    // it overflows before sqrt(-1) is evaluated. In the second expression, sqrt(-1) stands on the
    // left, so its invalid operation is raised first.
    const Real big = 1e300;
    const Real minusOne = -1;
    try {
        Use(big * big * sqrt(minusOne));
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::Overflow);
    }
    try {
        Use(sqrt(minusOne) * (big * big));
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
    }
}

TEST(RealValues, AreThePlainIeeeResults) {
    const Real a = 0.1;
    const Real b = 0.2;
    EXPECT_EQ(Real(a + b).value(), 0.1 + 0.2);
    EXPECT_EQ(Real(a * b / 3 - 1).value(), 0.1 * 0.2 / 3 - 1);
    // This passes only if log10 gives exactly this double product of the natural log and a
    // constant. std::log10 need not give the same bits.
    EXPECT_EQ(Real(log10(Real(1000))).value(), std::log(1000.0) * 0.4342944819032518);
    EXPECT_EQ(RoundToInteger(2.5), 2);  // ties to even
    EXPECT_EQ(RoundToInteger(3.5), 4);
    // The fraction is dropped toward zero, so -2.7 gives -2, not the floor -3.
    EXPECT_EQ(TruncToInteger(-2.7), -2);
}

}  // namespace
}  // namespace velmora
