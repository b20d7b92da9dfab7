#include "output/QtPrintDialogTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace velmora {

QTranslator* InstallQtPrintDialogTranslations(const QLocale& locale, QObject& owner) {
    // The compiled catalogues are resources of the printing library (see its CMakeLists.txt).
    auto* translator = new QTranslator(&owner);
    if (!translator->load(locale, QStringLiteral("QtPrintDialog"), QStringLiteral("_"),
                          QStringLiteral(":/velmora/translations")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace velmora
