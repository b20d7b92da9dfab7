#pragma once

// The core's text type is std::u16string (UTF-16, like the window's fields); these convert
// from and to UTF-8 at the edges (command line, JSON, locale strings).

#include <string>
#include <string_view>

namespace velmora {

// Malformed UTF-8 becomes U+FFFD, one per offending byte.
std::u16string FromUtf8(std::string_view utf8);
// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or truncated sequences).
bool IsValidUtf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);
void AppendUtf8(std::string& out, std::u16string_view utf16);

}  // namespace velmora
