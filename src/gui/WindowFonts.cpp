#include "gui/WindowFonts.h"

#include <QFontDatabase>

namespace velmora {

namespace {

const QString Substitute = QStringLiteral("IPAGothic");

// Pixel sizes, not point sizes: the layout is drawn in pixels and must not scale with the DPI.
QFont FontWithSubstitute(const QString& family, int pixelSize) {
    // Idempotent: the substitute is added to the family's list only once.
    QFont::insertSubstitution(family, Substitute);
    QFont font(family);
    font.setPixelSize(pixelSize);
    // The substitute holds every character the windows show, so when it is installed Qt need
    // not build a fallback list of other fonts, which is a good part of the start-up time.
    // Without it, fallback fonts must supply the Japanese.
    if (QFontDatabase::hasFamily(Substitute)) font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace

QFont MainWindowFont() { return FontWithSubstitute(QStringLiteral("ＭＳ ゴシック"), 13); }

QFont HelpWindowFont() { return FontWithSubstitute(QStringLiteral("Tahoma"), 11); }

}  // namespace velmora
