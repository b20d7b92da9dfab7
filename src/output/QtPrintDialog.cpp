#include "output/QtPrintDialog.h"

#include <QPrintDialog>

namespace velmora {

bool QtPrintDialog::Execute(QPrinter& printer) {
    QPrintDialog dialog(&printer, owner_);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora
