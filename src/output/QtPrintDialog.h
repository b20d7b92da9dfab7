#pragma once

#include "output/PrintDialog.h"

class QWidget;

namespace velmora {

// The platform's print dialog, modal over its owner window.
class QtPrintDialog : public PrintDialog {
public:
    explicit QtPrintDialog(QWidget* owner) : owner_(owner) {}

    bool Execute(QPrinter& printer) override;

private:
    QWidget* owner_;
};

}  // namespace velmora
