#include "notation/DecimalSeparator.h"

#include <clocale>

#include "notation/Utf16.h"

namespace velmora {

std::u16string DecimalSeparator() {
    const char* point = std::localeconv()->decimal_point;
    if (point == nullptr || *point == '\0') return u".";
    return FromUtf8(point);
}

}  // namespace velmora
