#include <QtGlobal>

#include "chain/TFormChain.h"

// The module's one exported symbol, found by name (CreateChainWindowSymbol).
extern "C" Q_DECL_EXPORT velmora::ChainWindow* VelmoraCreateChainWindow(velmora::ChainHost& host, QWidget& mainWindow) {
    return new velmora::TFormChain(host, mainWindow);
}
