#include "cli/TableNumber.h"

#include <cmath>

#include "notation/FormatEng.h"
#include "notation/NumberText.h"
#include "notation/Utf16.h"

namespace velmora::cli {

std::string TableNumber(double value) {
    const double magnitude = std::fabs(value);
    return magnitude >= PrefixDivisors.front() && magnitude < PrefixDivisors.back() ? ToUtf8(FieldText(value))
                                                                                     : ShortestText(value);
}

}  // namespace velmora::cli
