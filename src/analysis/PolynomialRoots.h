#pragma once

#include <complex>
#include <vector>

#include "analysis/Polynomial.h"

namespace velmora::analysis {

// The roots of a real polynomial of degree 1 to 3 (as many as its degree; complex ones in
// conjugate pairs), each polished by Newton's method on the polynomial itself so that
// widely separated roots keep their full relative precision.
std::vector<std::complex<double>> PolynomialRoots(const Polynomial& p);

}  // namespace velmora::analysis
