#pragma once

#include <span>

#include "analysis/CircuitTopology.h"
#include "filter/FormParts.h"
#include "analysis/cascade/FirstOrderStage.h"
#include "analysis/cascade/Stage.h"

namespace velmora::cascade {

// The stage's circuit: the MFB form's topology table or the first-order stage's.
inline std::span<const analysis::Branch> StageTopology(const Stage& s) {
    if (s.kind == SectionKind::FirstOrder) return FirstOrderTopology(s.form);
    return analysis::Topology(s.form);
}

// The parts the stage uses, resistors first, in slot order.
inline std::span<const Part> StageParts(const Stage& s) {
    if (s.kind == SectionKind::FirstOrder) return FirstOrderParts;
    return FormParts(s.form);
}

}  // namespace velmora::cascade
