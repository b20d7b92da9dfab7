#pragma once

#include <QList>
#include <functional>

#include "output/PrintDialog.h"

namespace velmora::testing_support {

// Answers the print dialog as the user would have, without a modal loop.
class StubPrintDialog : public PrintDialog {
public:
    bool Execute(QWidget& owner, QPrinter& printer) override {
        owners.append(&owner);
        if (whileOpen) whileOpen(printer);
        return confirm;
    }

    bool confirm = false;                          // OK, or Cancel
    std::function<void(QPrinter&)> whileOpen;      // what happens while the dialog is open
    QList<QWidget*> owners;                        // the owner of every run, in order
};

}  // namespace velmora::testing_support
