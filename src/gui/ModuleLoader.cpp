#include "gui/ModuleLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace velmora {

QFunctionPointer LoadModuleFunction(const QString& buildFile, const char* symbol, QString& error) {
    const QString installed = QCoreApplication::applicationDirPath() +
                              QStringLiteral("/" VELMORA_MODULE_INSTALLED_DIR "/") + QFileInfo(buildFile).fileName();
    // QLibrary unloads only when asked to, not when the object goes.
    QLibrary library(QFileInfo::exists(installed) ? installed : buildFile);
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    const QFunctionPointer function = library.resolve(symbol);
    if (!function) error = library.errorString();
    return function;
}

}  // namespace velmora
