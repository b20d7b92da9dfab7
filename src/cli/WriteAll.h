#pragma once

#include <cstdio>
#include <string_view>

namespace velmora::cli {

// Writes all of `bytes` to the stream; false, with errno set, when the stream refuses them.
bool WriteAll(std::FILE* out, std::string_view bytes);

}  // namespace velmora::cli
