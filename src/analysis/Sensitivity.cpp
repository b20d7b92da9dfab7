#include "analysis/Sensitivity.h"

#include "numeric/Real.h"

namespace velmora::analysis {

namespace {

constexpr auto R1 = static_cast<std::size_t>(Part::R1);
constexpr auto R2 = static_cast<std::size_t>(Part::R2);
constexpr auto R3 = static_cast<std::size_t>(Part::R3);
constexpr auto C1 = static_cast<std::size_t>(Part::C1);
constexpr auto C2 = static_cast<std::size_t>(Part::C2);
constexpr auto C3 = static_cast<std::size_t>(Part::C3);

// Low-pass: ω0² = 1/(C1·C2·R2·R3), H = R2/R1, Q = √(C1·C2·R2·R3)/(C2·D) with
// D = R2·R3/R1 + R2 + R3; ln Q differentiates term by term.
Sensitivities LowPass(const FilterParts& p) {
    const Real a = Real(p.R2) * p.R3 / p.R1;  // the R2·R3/R1 term of D
    const Real D = a + p.R2 + p.R3;
    Sensitivities s;
    s.fo[R2] = s.fo[R3] = s.fo[C1] = s.fo[C2] = -0.5;
    s.H[R1] = -1;
    s.H[R2] = 1;
    s.Q[R1] = Real(a / D).value();
    s.Q[R2] = Real(0.5 - (a + p.R2) / D).value();
    s.Q[R3] = Real(0.5 - (a + p.R3) / D).value();
    s.Q[C1] = 0.5;
    s.Q[C2] = -0.5;
    return s;
}

// High-pass: ω0² = 1/(C2·C3·R1·R2), H = C1/C2, Q = √(R1·R2·C2·C3)/(R1·Σ), Σ = C1 + C2 + C3.
Sensitivities HighPass(const FilterParts& p) {
    const Real sum = Real(p.C1) + p.C2 + p.C3;
    Sensitivities s;
    s.fo[R1] = s.fo[R2] = s.fo[C2] = s.fo[C3] = -0.5;
    s.H[C1] = 1;
    s.H[C2] = -1;
    s.Q[R1] = -0.5;
    s.Q[R2] = 0.5;
    s.Q[C1] = Real(-(Real(p.C1) / sum)).value();
    s.Q[C2] = Real(0.5 - p.C2 / sum).value();
    s.Q[C3] = Real(0.5 - p.C3 / sum).value();
    return s;
}

}  // namespace

Sensitivities ComputeSensitivities(FilterForm form, const FilterParts& parts) {
    AnalyseParts(form, parts);  // the same faults as the analysis for unusable parts
    return form == FilterForm::LowPass ? LowPass(parts) : HighPass(parts);
}

}  // namespace velmora::analysis
