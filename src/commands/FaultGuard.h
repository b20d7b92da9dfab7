#pragma once

#include "commands/Commands.h"
#include "notation/Utf16.h"
#include "numeric/Real.h"

namespace velmora {

// Runs a command body; an arithmetic fault abandons it where it happened and is shown as an
// error. The body returns Ok or Warning.
template <class Body>
CommandOutcome RunGuarded(MainView& view, Body body) {
    try {
        return body();
    } catch (const ArithmeticFault& fault) {
        view.ShowError(FromUtf8(fault.what()));
        return CommandOutcome::Fault;
    }
}

}  // namespace velmora
