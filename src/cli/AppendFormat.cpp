/*
 * Appends printf-style output by measuring it with one vsnprintf pass and writing it in place with
 * a second.
 */
#include "cli/AppendFormat.h"

#include <cstdarg>
#include <cstdio>

namespace velmora::cli {

void AppendFormat(std::string& out, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The first pass consumes args, so the second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A zero or negative length appends nothing.
    if (length > 0) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(length) + 1);  // room for vsnprintf's final NUL
        std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        out.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

}  // namespace velmora::cli
