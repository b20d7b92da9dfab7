#pragma once

#include <QString>

#include "plugin/PrintingModule.h"

namespace velmora {

// Loads the printing module, once per process, and returns its entry points; on failure
// returns nullptr and sets error to the loader's reason.
PrintingModule* LoadPrintingModule(QString& error);

}  // namespace velmora
