#pragma once

#include <complex>
#include <vector>

namespace velmora::cascade {

// The coefficients a_0 … a_n, ascending, of the reverse Bessel polynomial
// θ_n(s) = Σ a_k·s^k with a_k = (2n − k)! / (2^(n − k)·k!·(n − k)!), exact (n = 1 … 10).
std::vector<double> ReverseBesselCoefficients(int n);

// The roots of θ_n: the poles of a_0/θ_n(s), the Bessel response whose group delay at DC is
// 1 s. Complex ones in conjugate pairs, the real one of an odd n with no imaginary part.
// Found together by the Aberth–Ehrlich iteration, then polished one by one by Newton's
// method on θ_n itself.
std::vector<std::complex<double>> ReverseBesselRoots(int n);

}  // namespace velmora::cascade
