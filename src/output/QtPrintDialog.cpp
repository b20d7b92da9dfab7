#include "output/QtPrintDialog.h"

#include <QPrintDialog>

namespace velmora {

bool QtPrintDialog::Execute(QWidget& owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, &owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmora
