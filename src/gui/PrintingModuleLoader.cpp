#include "gui/PrintingModuleLoader.h"

#include "gui/ModuleLoader.h"

namespace velmora {

PrintingModule* LoadPrintingModule(QString& error) {
    static PrintingModule* module = nullptr;
    if (!module) {
        const auto entry = reinterpret_cast<PrintingModuleFunction>(
            LoadModuleFunction(QStringLiteral(VELMORA_PRINTING_MODULE_FILE), PrintingModuleSymbol, error));
        if (entry) module = &entry();
    }
    return module;
}

}  // namespace velmora
