#include "gui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "output/QtPrintDialogTranslations.h"

namespace velmora {

QTranslator* InstallQtTranslations(const QLocale& locale) {
    // qtbase holds the texts of every Qt module the windows use (Widgets, print support).
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    // Installed after Qt's catalogue, so asked before it; it goes with it.
    InstallQtPrintDialogTranslations(locale, *translator);
    return translator;
}

}  // namespace velmora
