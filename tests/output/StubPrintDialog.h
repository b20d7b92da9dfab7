#pragma once

#include "output/PrintDialog.h"

namespace velmora::testing_support {

// Answers the print dialog as the user would have, leaving the printer as the test set it up.
class StubPrintDialog : public PrintDialog {
public:
    explicit StubPrintDialog(bool confirm) : confirm_(confirm) {}

    bool Execute(QPrinter&) override {
        ++runs;
        return confirm_;
    }

    int runs = 0;

private:
    bool confirm_;
};

}  // namespace velmora::testing_support
