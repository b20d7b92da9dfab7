#pragma once

#include <QObject>

class QWidget;

namespace velmora {

// Keeps Alt with a letter from typing that letter into a field of the window when no control
// takes the key: the mnemonic of a disabled button (Alt+C while 中止 is disabled) would
// otherwise put a "c" into the field that has the focus. The mnemonics of enabled controls
// are shortcuts, taken before the field sees the key.
class AltKeyGuard : public QObject {
public:
    // Guards every line edit the window holds now.
    explicit AltKeyGuard(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velmora
