#pragma once

#include <optional>

#include "plugin/CharacteristicsWindow.h"

class QWidget;

namespace velmora {

class MessageBoxes;

// The main window's side of the characteristics window: creates it at the first opening (and
// only then loads its module), places it beside the main window whenever it opens (not while
// it is open), raises it, and hands it every new result, the one before its first opening
// included.
class CharacteristicsLink {
public:
    CharacteristicsLink(CharacteristicsHost& host, QWidget& mainWindow, MessageBoxes& boxes);

    // Opens the window, or brings it to the front, clear of `other` (the 多段設計 window when shown;
    // see OpenBeside). A module that cannot be loaded is reported in the error box, and the
    // main window goes on without it.
    void Open(const QWidget* other = nullptr);
    void ResultChanged(ResultFields result);
    // The window, or nullptr before the first opening.
    CharacteristicsWindow* Window() const { return window_; }
    // The window while it is shown, else nullptr.
    const QWidget* Shown() const;

private:
    CharacteristicsHost& host_;
    QWidget& mainWindow_;
    MessageBoxes& boxes_;
    CharacteristicsWindow* window_ = nullptr;  // owned by the main window as its child
    std::optional<ResultFields> last_;
};

}  // namespace velmora
