#pragma once

#include "output/PrintDialog.h"

namespace velmora {

// The platform's print dialog.
class QtPrintDialog : public PrintDialog {
public:
    bool Execute(QWidget& owner, QPrinter& printer) override;
};

}  // namespace velmora
