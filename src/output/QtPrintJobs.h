#pragma once

#include <memory>

#include "plugin/PrintingModule.h"

class QPrinter;

namespace velmora {

class Printer;

// Print jobs on a QPrinter in high resolution, made at the first job: opening the print
// system is slow, and a session that never prints need not pay for it.
class QtPrintJobs : public PrintJobs {
public:
    QtPrintJobs();
    ~QtPrintJobs() override;

    std::optional<std::string> Print(std::u16string_view text, PrintDialog& dialog, QWidget& owner) override;

private:
    std::unique_ptr<QPrinter> device_;  // set up by the print dialog, kept between jobs
    std::unique_ptr<Printer> printer_;
};

}  // namespace velmora
