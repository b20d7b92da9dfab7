#include "gui/CharacteristicsModule.h"

#include "gui/ModuleLoader.h"

namespace velmora {

CreateCharacteristicsWindowFunction LoadCharacteristicsModule(QString& error) {
    static CreateCharacteristicsWindowFunction create = nullptr;
    if (!create) {
        create = reinterpret_cast<CreateCharacteristicsWindowFunction>(LoadModuleFunction(
            QStringLiteral(VELMORA_CHARACTERISTICS_MODULE_FILE), CreateCharacteristicsWindowSymbol, error));
    }
    return create;
}

}  // namespace velmora
