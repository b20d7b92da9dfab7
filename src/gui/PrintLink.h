#pragma once

#include <memory>
#include <string_view>

#include "plugin/PrintingModule.h"

namespace velmora {

class MessageBoxes;

// The main window's side of printing: loads the printing module at the first job, keeps its
// print jobs (and with them the printer) from job to job, and reports what failed in the
// error box over the owner.
class PrintLink {
public:
    PrintLink(QWidget& owner, PrintDialog& dialog, MessageBoxes& boxes);
    ~PrintLink();

    // Prints text after the print dialog. A module that cannot be loaded is reported as a
    // print failure, and the main window goes on without printing.
    void Print(std::u16string_view text);

private:
    QWidget& owner_;
    PrintDialog& dialog_;
    MessageBoxes& boxes_;
    std::unique_ptr<PrintJobs> jobs_;  // made at the first job
};

}  // namespace velmora
