#pragma once

#include "output/PrintDialog.h"

namespace velmora {

// The platform's print dialog, which lives in the printing module with the rest of printing.
// Only a print job opens it, and the job has loaded the module.
class PlatformPrintDialog : public PrintDialog {
public:
    bool Execute(QWidget& owner, QPrinter& printer) override;
};

}  // namespace velmora
