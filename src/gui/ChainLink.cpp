#include "gui/ChainLink.h"

#include <QWidget>

#include "gui/ChainModule.h"
#include "gui/MessageBoxes.h"
#include "gui/OpenBeside.h"

namespace velmora {

ChainLink::ChainLink(ChainHost& host, QWidget& mainWindow, MessageBoxes& boxes)
    : host_(host), mainWindow_(mainWindow), boxes_(boxes) {}

void ChainLink::Open(const QWidget* other) {
    const bool first = !window_;
    if (first) {
        QString error;
        const CreateChainWindowFunction create = LoadChainModule(error);
        if (!create) {
            boxes_.Error(mainWindow_, QStringLiteral("多段設計ウィンドウを読み込めません: ") + error);
            return;
        }
        window_ = create(host_, mainWindow_);
    }
    OpenBeside(window_->Widget(), mainWindow_, other, first);
}

const QWidget* ChainLink::Shown() const { return window_ && window_->Widget().isVisible() ? &window_->Widget() : nullptr; }

}  // namespace velmora
