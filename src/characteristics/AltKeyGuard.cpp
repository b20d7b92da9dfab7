#include "characteristics/AltKeyGuard.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velmora {

AltKeyGuard::AltKeyGuard(QWidget& window) : QObject(&window) {
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) edit->installEventFilter(this);
}

bool AltKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    return held == Qt::AltModifier && !key->text().isEmpty();
}

}  // namespace velmora
