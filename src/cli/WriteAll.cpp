#include "cli/WriteAll.h"

#include <cerrno>

namespace velmora::cli {

bool WriteAll(std::FILE* out, std::string_view bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size()) return true;
    if (errno == 0) errno = EIO;
    return false;
}

}  // namespace velmora::cli
