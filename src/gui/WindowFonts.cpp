#include "gui/WindowFonts.h"

namespace velmora {

namespace {

// Pixel sizes, not point sizes: the layout is drawn in pixels and must not scale with the DPI.
QFont FontWithSubstitute(const QString& family, int pixelSize) {
    // Idempotent: the substitute is added to the family's list only once.
    QFont::insertSubstitution(family, QStringLiteral("IPAGothic"));
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QFont MainWindowFont() { return FontWithSubstitute(QStringLiteral("ＭＳ ゴシック"), 13); }

QFont HelpWindowFont() { return FontWithSubstitute(QStringLiteral("Tahoma"), 11); }

}  // namespace velmora
