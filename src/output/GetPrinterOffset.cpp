#include "output/GetPrinterOffset.h"

#include <QPrinter>

namespace velmora {

DevicePoint GetPrinterOffset(const QPrinter& printer) {
    // The page layout's margins are the printer's unprintable border (from its driver, or as
    // set for file output).
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    return {printable.x(), printable.y()};
}

}  // namespace velmora
