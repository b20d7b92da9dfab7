#include "output/QtPrintJobs.h"

#include <QPrinter>

#include "output/PrintFailure.h"
#include "output/PrintText.h"
#include "output/Printer.h"

namespace velmora {

QtPrintJobs::QtPrintJobs() = default;

QtPrintJobs::~QtPrintJobs() = default;

std::optional<std::string> QtPrintJobs::Print(std::u16string_view text, PrintDialog& dialog, QWidget& owner) {
    if (!printer_) {
        device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_ = std::make_unique<Printer>(*device_);
    }
    // The failure becomes a text here: no exception crosses the module's boundary.
    try {
        PrintText(text, dialog, owner, *printer_);
    } catch (const PrintFailure& failure) {
        return failure.what();
    }
    return std::nullopt;
}

}  // namespace velmora
