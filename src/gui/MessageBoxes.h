#pragma once

class QString;
class QWidget;

namespace velmora {

// The two boxes a command can raise over the main window. The program shows real dialogs
// (QtMessageBoxes); tests record what would have been shown.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Missing or invalid input: a modal warning over owner; returns once it is closed.
    virtual void Warning(QWidget& owner, const QString& text) = 0;
    // An arithmetic fault that ended a command: the error box with the fault's text.
    virtual void Error(QWidget& owner, const QString& text) = 0;
};

}  // namespace velmora
