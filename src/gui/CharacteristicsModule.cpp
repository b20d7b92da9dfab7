#include "gui/CharacteristicsModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace velmora {

CreateCharacteristicsWindowFunction LoadCharacteristicsModule(QString& error) {
    // Never unloaded: the window and its chart classes live until the program ends.
    static QLibrary library;
    static CreateCharacteristicsWindowFunction create = nullptr;
    if (create) return create;

    const QString name = QFileInfo(QStringLiteral(VELMORA_MODULE_BUILD_FILE)).fileName();
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" VELMORA_MODULE_INSTALLED_DIR "/") + name;
    library.setFileName(QFileInfo::exists(installed) ? installed : QStringLiteral(VELMORA_MODULE_BUILD_FILE));
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    create = reinterpret_cast<CreateCharacteristicsWindowFunction>(library.resolve(CreateCharacteristicsWindowSymbol));
    if (!create) error = library.errorString();
    return create;
}

}  // namespace velmora
