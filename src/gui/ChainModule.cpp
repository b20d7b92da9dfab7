#include "gui/ChainModule.h"

#include "gui/ModuleLoader.h"

namespace velmora {

CreateChainWindowFunction LoadChainModule(QString& error) {
    static CreateChainWindowFunction create = nullptr;
    if (!create) {
        create = reinterpret_cast<CreateChainWindowFunction>(
            LoadModuleFunction(QStringLiteral(VELMORA_CHAIN_MODULE_FILE), CreateChainWindowSymbol, error));
    }
    return create;
}

}  // namespace velmora
