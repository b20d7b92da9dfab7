#pragma once

#include <string>

namespace velmora {

// The decimal separator of the process's numeric locale (LC_NUMERIC), read at each call so
// that the parser and the formatter always agree with each other.
std::u16string DecimalSeparator();

}  // namespace velmora
