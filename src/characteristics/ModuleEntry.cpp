#include <QtGlobal>

#include "characteristics/TFormCharacteristics.h"

// The module's one exported symbol, found by name (CreateCharacteristicsWindowSymbol).
extern "C" Q_DECL_EXPORT velmora::CharacteristicsWindow* VelmoraCreateCharacteristicsWindow(
    velmora::CharacteristicsHost& host, QWidget& mainWindow) {
    return new velmora::TFormCharacteristics(host, mainWindow);
}
