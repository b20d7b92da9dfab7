#pragma once

#include <QByteArray>
#include <vector>

#include "analysis/cascade/ChainDescription.h"

namespace velmora {

// The chain's bill of materials as CSV (UTF-8, LF line ends), one line per part under the
// header reference,value,value_si,kind,series,stage,quantity: the chain reference, the value
// in engineering notation ("13k", "3.3n"; quoted where the locale's decimal separator is a
// comma) and in plain SI units (ohms or farads, the
// shortest text that reads back as the same double), resistor or capacitor, the E-series
// ("E24"; empty for a value not rounded to one), the stage's chain position (1 = input), and 1.
// Resistors come first, then capacitors, each by reference number. With `merge`, parts of one
// kind, value and series share a line: their references and stages (each stage once) joined by
// blanks, the quantity their count; lines by kind, then by value.
QByteArray BomCsv(const std::vector<cascade::StageCircuit>& circuits, bool merge);

}  // namespace velmora
