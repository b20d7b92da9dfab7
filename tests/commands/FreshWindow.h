#pragma once

#include <gtest/gtest.h>

#include "commands/MemoryMainWindow.h"

namespace velmora::testing_support {

// A freshly started program: a new main window, with its calculator, in the low-pass form.
class FreshWindow : public ::testing::Test {
protected:
    void Type(Field field, std::u16string text) { window.SetText(field, std::move(text)); }
    std::u16string Shown(Field field) const { return window.Text(field); }

    MemoryMainWindow window;
};

}  // namespace velmora::testing_support
