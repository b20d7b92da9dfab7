#pragma once

class QLocale;
class QTranslator;

namespace velmora {

// Installs Qt's own translation catalogue (Debian's qt6-translations-l10n) for the locale on the
// application, so that what Qt itself draws (standard dialog buttons, the print dialog and its
// messages, the edit fields' context menu) speaks the user's language. The program's supplement
// for the print dialog texts the catalogue leaves untranslated comes with the printing module
// (plugin/PrintingModule.h). The program's own texts do not go through a translator and stay
// as they are. Returns the installed translator, owned by the application, or nullptr when Qt
// has no catalogue for the locale.
// Call it before the first window exists: installed later, it makes every window lay itself
// out and paint again.
QTranslator* InstallQtTranslations(const QLocale& locale);

}  // namespace velmora
