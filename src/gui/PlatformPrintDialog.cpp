#include "gui/PlatformPrintDialog.h"

#include <QString>

#include "gui/PrintingModuleLoader.h"

namespace velmora {

bool PlatformPrintDialog::Execute(QWidget& owner, QPrinter& printer) {
    QString error;
    PrintingModule* module = LoadPrintingModule(error);
    // The job that asks came from the module, so it is loaded; without it there is no dialog
    // to confirm.
    return module && module->PlatformDialog().Execute(owner, printer);
}

}  // namespace velmora
