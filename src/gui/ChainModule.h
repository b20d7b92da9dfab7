#pragma once

#include <QString>

#include "plugin/ChainWindow.h"

namespace velmora {

// Loads the 多段設計 window's module, once per process, and returns its factory; on failure
// returns nullptr and sets error to the loader's reason.
CreateChainWindowFunction LoadChainModule(QString& error);

}  // namespace velmora
