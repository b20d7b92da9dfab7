#pragma once

class QLocale;
class QObject;
class QTranslator;

namespace velmora {

// Installs the program's supplement to Qt's own catalogue for the print dialog (QtPrintDialog_ja.ts,
// compiled into the printing module): the texts of the dialog, its printer properties and its message
// boxes that Qt's catalogue for the locale leaves in English. Install it after Qt's catalogue,
// so that it is asked first. Returns the installed translator, owned by owner, or nullptr when
// there is no supplement for the locale.
QTranslator* InstallQtPrintDialogTranslations(const QLocale& locale, QObject& owner);

}  // namespace velmora
