#pragma once

#include <complex>
#include <vector>

#include "analysis/LogFrequencies.h"
#include "analysis/OpAmp.h"
#include "analysis/TransferFunction.h"
#include "filter/FilterParts.h"

namespace velmora::analysis {

// The transfer function V_out/V_in at frequency f (hertz), from the circuit's nodal
// equations solved at s = j·2π·f. Parts positive and finite; f > 0.
std::complex<double> Response(FilterForm form, const FilterParts& parts, const OpAmp& opamp, double f);

// One point of a sweep: the gain 20·log10|H| in dB, the phase in degrees and the group
// delay −dφ/dω in seconds.
struct SweepPoint {
    double f_hz;
    double gain_db;
    double phase_deg;
    double group_delay_s;
};

// The response at SweepFrequencies(f1, f2, points). The phase is unwrapped along the sweep,
// its first value in (−180°, 180°]: each point takes the branch nearest the previous one, so
// it is continuous wherever neighbouring points are less than 180° apart. The group delay
// comes from the rational transfer function, −Re(N'/N − D'/D) at s = jω, not from
// differences of the sampled phase.
std::vector<SweepPoint> Sweep(const TransferFunction& tf, double f1, double f2, int points);
std::vector<SweepPoint> Sweep(FilterForm form, const FilterParts& parts, const OpAmp& opamp, double f1, double f2,
                              int points);

}  // namespace velmora::analysis
