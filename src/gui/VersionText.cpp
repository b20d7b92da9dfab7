#include "gui/VersionText.h"

#include "Version.h"

namespace velmora {

std::optional<std::uint32_t> ReadFileVersion() {
    return (static_cast<std::uint32_t>(version::Major) << 16) | static_cast<std::uint32_t>(version::Minor);
}

QString FormatVersionText(std::optional<std::uint32_t> fileVersion) {
    const std::uint32_t value = fileVersion.value_or(0xFFFFFFFFu);
    const QString minor = QStringLiteral("%1").arg(value & 0xFFFFu, 2, 10, QLatin1Char('0'));
    return QString::number(value >> 16) + u'.' + minor;
}

QString GetVersionText() { return FormatVersionText(ReadFileVersion()); }

}  // namespace velmora
