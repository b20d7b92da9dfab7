#pragma once

#include <array>
#include <vector>

namespace velmora::analysis {

// A real polynomial of degree at most 5 in one variable, coefficients in ascending powers.
struct Quintic {
    std::array<double, 6> c{};
};

Quintic operator+(const Quintic& a, const Quintic& b);
Quintic operator*(const Quintic& a, double x);
// The product; terms above the fifth degree are not kept (callers stay within it).
Quintic operator*(const Quintic& a, const Quintic& b);

// The positive real roots of p, appended to `roots` (not sorted). Up to the third degree
// from PolynomialRoots; above it, the derivative's positive roots cut (0, Cauchy's bound) into
// pieces on which p is monotonic, and each piece whose ends differ in sign holds one root,
// found by Newton's method kept inside the piece. Roots where p only touches zero, or two
// roots closer than rounding can tell apart, may be missed.
void AddPositiveRoots(const Quintic& p, std::vector<double>& roots);

}  // namespace velmora::analysis
