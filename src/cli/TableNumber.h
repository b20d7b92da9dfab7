#pragma once

#include <string>

namespace velmora::cli {

// A number of a table for people: the fields' engineering notation within the prefixes'
// range, 1p up to 1000T, where it keeps the value's leading digits; the shortest text beyond
// it, where engineering notation would show "0.000p" or hundreds of digits.
std::string TableNumber(double value);

}  // namespace velmora::cli
