#pragma once

#include <string>

#include "commands/MainView.h"

namespace velmora {

// The plain-text report of the last command, built from the fields' texts as they stand
// (inserted unchanged, blanks and all) in one of four variants chosen by CalcState's
// DesignMode and IsLpf. Every line ends with CR LF.
std::u16string BuildReport(const MainView& view);

}  // namespace velmora
