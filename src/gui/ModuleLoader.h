#pragma once

#include <QFunctionPointer>
#include <QString>

namespace velmora {

// Loads one of the program's modules and returns its exported function named symbol; on
// failure returns nullptr and sets error to the loader's reason. The module is looked for
// where the installation puts it beside the program, then at buildFile, where the build wrote
// it. A loaded module stays in the process until it ends.
QFunctionPointer LoadModuleFunction(const QString& buildFile, const char* symbol, QString& error);

}  // namespace velmora
