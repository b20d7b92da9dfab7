#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace velmora {

// The program's file version record: major number in the upper 16 bits, minor in the lower
// (build and revision are not part of it). Compiled in from the build's version.
std::optional<std::uint32_t> ReadFileVersion();

// "major.minor" with the minor number at least two digits ("1.11", "3.04", "1.123"). A record
// that cannot be read counts as all bits set: "65535.65535".
QString FormatVersionText(std::optional<std::uint32_t> fileVersion);

// The version shown in the main window's caption.
QString GetVersionText();

}  // namespace velmora
