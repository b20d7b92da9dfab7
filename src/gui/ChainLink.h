#pragma once

#include "plugin/ChainWindow.h"

class QWidget;

namespace velmora {

class MessageBoxes;

// The main window's side of the 多段設計 window: creates it at the first opening (and only then
// loads its module), places it beside the main window clear of the characteristics window,
// and raises it later.
class ChainLink {
public:
    ChainLink(ChainHost& host, QWidget& mainWindow, MessageBoxes& boxes);

    // Opens the window, or brings it to the front, clear of `other` (the characteristics window when shown;
    // see OpenBeside). A module that cannot be loaded is reported in the error box, and the
    // main window goes on without it.
    void Open(const QWidget* other);
    // The window while it is shown, else nullptr.
    const QWidget* Shown() const;

private:
    ChainHost& host_;
    QWidget& mainWindow_;
    MessageBoxes& boxes_;
    ChainWindow* window_ = nullptr;  // owned by the main window as its child
};

}  // namespace velmora
