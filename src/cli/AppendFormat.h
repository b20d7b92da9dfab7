#pragma once

#include <string>

namespace velmora::cli {

// Appends printf-style text of any length to out; the compiler checks format against the
// arguments.
[[gnu::format(printf, 2, 3)]] void AppendFormat(std::string& out, const char* format, ...);

}  // namespace velmora::cli
