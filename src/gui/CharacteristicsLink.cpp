#include "gui/CharacteristicsLink.h"

#include <QWidget>

#include "gui/CharacteristicsModule.h"
#include "gui/MessageBoxes.h"
#include "gui/OpenBeside.h"

namespace velmora {

CharacteristicsLink::CharacteristicsLink(CharacteristicsHost& host, QWidget& mainWindow, MessageBoxes& boxes)
    : host_(host), mainWindow_(mainWindow), boxes_(boxes) {}

void CharacteristicsLink::Open(const QWidget* other) {
    const bool first = !window_;
    if (first) {
        QString error;
        const CreateCharacteristicsWindowFunction create = LoadCharacteristicsModule(error);
        if (!create) {
            boxes_.Error(mainWindow_, QStringLiteral("特性ウィンドウを読み込めません: ") + error);
            return;
        }
        window_ = create(host_, mainWindow_);
        if (last_) window_->ShowResult(*last_);
    }
    // Beside the main window where it is now at every opening, not only the first (the main
    // window may have moved since); while the window stays open it keeps the user's place.
    OpenBeside(window_->Widget(), mainWindow_, other, first || !window_->Widget().isVisible());
}

const QWidget* CharacteristicsLink::Shown() const {
    return window_ && window_->Widget().isVisible() ? &window_->Widget() : nullptr;
}

void CharacteristicsLink::ResultChanged(ResultFields result) {
    if (window_) window_->ShowResult(result);
    last_ = std::move(result);
}

}  // namespace velmora
