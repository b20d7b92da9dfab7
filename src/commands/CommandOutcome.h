#pragma once

namespace velmora {

// How a command ended.
enum class CommandOutcome {
    Ok,       // results written
    Warning,  // input rejected with a warning, nothing computed
    Fault,    // an arithmetic fault ended the computation; shown as an error
};

}  // namespace velmora
