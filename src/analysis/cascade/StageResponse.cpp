/*
 * Turns cascade stages into rational transfer functions and gains in dB. Second-order stages use
 * the form's own builder, and first-order stages are solved from their nodal equations.
 * ChainGainDb adds the first stages' dB gains at one frequency, and TargetGainDb gives the ideal
 * response the chain is meant to match.
 */
#include "analysis/cascade/StageResponse.h"

#include <cmath>
#include <numbers>

#include "analysis/NodalEquations.h"
#include "analysis/cascade/FirstOrderStage.h"
#include "analysis/cascade/SectionResponse.h"

namespace velmora::cascade {

namespace {

constexpr double DecibelsPerNeper2 = 10 / std::numbers::ln10;  // 10·log10(x) = this · ln(x)

}  // namespace

analysis::TransferFunction StageTransferFunction(const Stage& stage, const analysis::OpAmp& opamp) {
    if (stage.kind == SectionKind::SecondOrder) return analysis::BuildTransferFunction(stage.form, stage.parts, opamp);
    analysis::Polynomial s;
    // The polynomial s itself, coefficient 1 at power 1, which the nodal assembly takes as the
    // Laplace variable.
    s.c[1] = 1;
    const auto [num, den] =
        analysis::SolveOutput(analysis::AssembleNodal(FirstOrderTopology(stage.form), stage.parts, opamp, s));
    return {num, den};
}

std::vector<analysis::TransferFunction> ChainTransferFunctions(const std::vector<Stage>& stages,
                                                               const analysis::OpAmp& opamp) {
    std::vector<analysis::TransferFunction> tfs;
    tfs.reserve(stages.size());
    for (const Stage& s : stages) tfs.push_back(StageTransferFunction(s, opamp));
    return tfs;
}

// Requires count ≤ stages.size(); a count of 0 gives 0 dB.
double ChainGainDb(const std::vector<analysis::TransferFunction>& stages, std::size_t count, double f) {
    const double w = TwoPi * f;
    double db = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // std::norm gives squared magnitudes, so this is the stage's 20·log10|N/D|. The stages'
        // gains multiply, so their dB values add.
        db += DecibelsPerNeper2 * std::log(std::norm(stages[i].num.AtJOmega(w)) / std::norm(stages[i].den.AtJOmega(w)));
    }
    return db;
}

double TargetGainDb(const CascadeDesign& design, double f) {
    double db = 20 * std::log10(design.gain);
    for (const Stage& s : design.stages) {
        // The high-pass section at f is the low-pass one at f0/f.
        const bool lowPass = s.form == FilterForm::LowPass;
        // Each stage keeps its Q but has unity gain. A high-pass stage is read at the mirrored
        // normalised frequency: fo = 1 kHz and f = 250 Hz give 4.
        db += SectionGainDb({s.kind, 1, s.target.Q}, lowPass ? f / s.target.fo : s.target.fo / f);
    }
    return db;
}

}  // namespace velmora::cascade
