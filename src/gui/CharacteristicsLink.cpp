#include "gui/CharacteristicsLink.h"

#include <QWidget>

#include "gui/CharacteristicsModule.h"
#include "gui/FramePlacement.h"
#include "gui/MessageBoxes.h"
#include "gui/PlaceWindowBeside.h"
#include "gui/ScreenGeometry.h"

namespace velmora {

CharacteristicsLink::CharacteristicsLink(CharacteristicsHost& host, QWidget& mainWindow, MessageBoxes& boxes)
    : host_(host), mainWindow_(mainWindow), boxes_(boxes) {}

void CharacteristicsLink::Open() {
    if (!window_) {
        QString error;
        const CreateCharacteristicsWindowFunction create = LoadCharacteristicsModule(error);
        if (!create) {
            boxes_.Error(mainWindow_, QStringLiteral("特性ウィンドウを読み込めません: ") + error);
            return;
        }
        window_ = create(host_, mainWindow_);
        if (last_) window_->ShowResult(*last_);
    }
    QWidget& widget = window_->Widget();
    // Beside the main window where it is now, at every opening; while the window stays open
    // it keeps the place the user gave it.
    if (!widget.isVisible()) {
        const ScreenRect owner = GetWindowRect(mainWindow_);
        const ScreenRect work = GetWorkArea(mainWindow_);
        PlaceByFrame(widget, &mainWindow_,
                     [owner, work](QSize outer) { return PlaceWindowBeside(owner, outer.width(), outer.height(), work); });
    }
    widget.show();
    widget.raise();
    widget.activateWindow();
}

void CharacteristicsLink::ResultChanged(ResultFields result) {
    if (window_) window_->ShowResult(result);
    last_ = std::move(result);
}

}  // namespace velmora
