#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "analysis/CircuitTopology.h"
#include "analysis/OpAmp.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The circuit's nodal equations in the unknowns V_A, V_M, V_out with V_in = 1 and ground 0:
// Kirchhoff's current law at A and at M (the op-amp's input draws no current), and the
// op-amp's own equation V_out = −A(s)·V_M written as V_M + V_out·(1/A(s)) = 0. The same
// stamps serve two scalar types: std::complex<double> at one frequency s = jω, and
// Polynomial in s (s = the polynomial "s") for the rational transfer function.
template <class T>
struct NodalSystem {
    T m[3][3]{};
    T rhs[3]{};
};

namespace detail {

// Row and column of an unknown node, or -1 for the input and ground.
constexpr int UnknownIndex(Node node) {
    switch (node) {
    case Node::A:
        return 0;
    case Node::M:
        return 1;
    case Node::Out:
        return 2;
    default:
        return -1;
    }
}

template <class T>
T Constant(double x) {
    T t{};
    if constexpr (requires { t.c; }) {
        t.c[0] = x;
    } else {
        t = x;
    }
    return t;
}

// Stamps admittance y into the current-law row of `node`, if that node has one (A and M; the
// output is driven by the op-amp, whose equation takes the third row).
template <class T>
void StampEnd(NodalSystem<T>& sys, Node node, Node other, const T& y) {
    if (node != Node::A && node != Node::M) return;
    const int row = UnknownIndex(node);
    sys.m[row][row] = sys.m[row][row] + y;
    if (const int col = UnknownIndex(other); col >= 0) {
        sys.m[row][col] = sys.m[row][col] - y;
    } else if (other == Node::In) {
        sys.rhs[row] = sys.rhs[row] + y;  // the 1 V source at the input
    }
}

template <class T>
T Determinant(const T (&m)[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace detail

// The equations of any circuit drawn on these nodes around the one op-amp, from its topology
// table. A junction A that no element touches (a stage without one) is held at 0 V by a unit
// row, so that the system stays regular and its determinant is the circuit's own.
template <class T>
NodalSystem<T> AssembleNodal(std::span<const Branch> topology, const FilterParts& parts, const OpAmp& opamp,
                             const T& s) {
    NodalSystem<T> sys;
    bool touchesA = false;
    for (const Branch& b : topology) {
        const double value = ValueOf(parts, b.part);
        const T y = IsCapacitor(b.part) ? s * value : detail::Constant<T>(1 / value);
        detail::StampEnd(sys, b.from, b.to, y);
        detail::StampEnd(sys, b.to, b.from, y);
        touchesA = touchesA || b.from == Node::A || b.to == Node::A;
    }
    if (!touchesA) sys.m[0][0] = detail::Constant<T>(1);
    sys.m[2][1] = detail::Constant<T>(1);
    sys.m[2][2] = opamp.ideal ? T{} : detail::Constant<T>(1 / opamp.a0) + s * (1 / (TwoPi * opamp.gbw));
    return sys;
}

template <class T>
NodalSystem<T> AssembleNodal(FilterForm form, const FilterParts& parts, const OpAmp& opamp, const T& s) {
    return AssembleNodal(Topology(form), parts, opamp, s);
}

// The cofactor of the op-amp's entry m[2][2] = 1/A(s): the determinant is linear in that
// entry, det = (det with the entry 0) + entry·cofactor.
template <class T>
T OpAmpCofactor(const NodalSystem<T>& sys) {
    return sys.m[0][0] * sys.m[1][1] - sys.m[0][1] * sys.m[1][0];
}

// V_out by Cramer's rule: the determinant with the output's column replaced by the
// right-hand side, over the system's determinant. Returned as {numerator, denominator}.
template <class T>
struct OutputRatio {
    T numerator;
    T denominator;
};

template <class T>
OutputRatio<T> SolveOutput(const NodalSystem<T>& sys) {
    T replaced[3][3];
    for (int r = 0; r < 3; ++r) {
        replaced[r][0] = sys.m[r][0];
        replaced[r][1] = sys.m[r][1];
        replaced[r][2] = sys.rhs[r];
    }
    return {detail::Determinant(replaced), detail::Determinant(sys.m)};
}

}  // namespace velmora::analysis
