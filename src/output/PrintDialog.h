#pragma once

class QPrinter;
class QWidget;

namespace velmora {

// The print dialog: lets the user choose and set up the printer before a job. The program
// shows the platform's dialog (QtPrintDialog); tests answer for the user.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;

    // Runs modal over owner; true when the user confirmed, with printer set up as chosen.
    virtual bool Execute(QWidget& owner, QPrinter& printer) = 0;
};

}  // namespace velmora
