#pragma once

#include "output/PrintMargins.h"

class QPrinter;

namespace velmora {

// How far the printable area, where the printer's painter has its origin, lies from the
// paper's left and top edges, in the printer's pixels.
DevicePoint GetPrinterOffset(const QPrinter& printer);

}  // namespace velmora
