#pragma once

#include <QString>

#include "plugin/CharacteristicsWindow.h"

namespace velmora {

// Loads the characteristics window's module, once per process, and returns its factory; on
// failure returns nullptr and sets error to the loader's reason. The module is looked for where
// the installation puts it beside the program, then where the build wrote it.
CreateCharacteristicsWindowFunction LoadCharacteristicsModule(QString& error);

}  // namespace velmora
