#pragma once

#include <gtest/gtest.h>

#include "commands/Commands.h"
#include "commands/MemoryMainView.h"
#include "filter/CalcState.h"

namespace velmora::testing_support {

// A freshly started program: zeroed state and a new main window in the low-pass form.
class FreshWindow : public ::testing::Test {
protected:
    void SetUp() override { StartSession(view); }

    void Type(Field field, std::u16string text) { view.SetText(field, std::move(text)); }
    std::u16string Shown(Field field) const { return view.Text(field); }

    MemoryMainView view;
};

}  // namespace velmora::testing_support
