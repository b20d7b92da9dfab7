#include "output/PrintSystemRefusal.h"

#include <cups/cups.h>

#include <QPrinter>

namespace velmora {

std::optional<std::string> PrintSystemRefusal(const QPrinter& device) {
    // A printer of the platform's own format is a CUPS queue: when the painter ends, Qt's
    // engine submits the spooled document with cupsPrintFile and drops the answer, which
    // libcups keeps as this thread's last error. A file output submits nothing, and the last
    // error is then some earlier call's.
    const bool submitted = device.outputFormat() == QPrinter::NativeFormat && device.outputFileName().isEmpty() &&
                           !device.printerName().isEmpty();
    if (!submitted || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
    return std::string(cupsLastErrorString());
}

}  // namespace velmora
