#pragma once

#include <array>
#include <string>
#include <vector>

#include "commands/MainView.h"

namespace velmora {

// The main window held in memory: the fields with their initial texts, the low-pass form
// selected, Print and Copy disabled. Warnings and errors are recorded, not shown.
class MemoryMainView : public MainView {
public:
    MemoryMainView();

    std::u16string Text(Field field) const override;
    void SetText(Field field, std::u16string text) override;
    bool LpfSelected() const override;
    void ShowFilterForm(bool lpf) override;
    void SetOutputEnabled(bool enabled) override;
    void ShowWarning(std::u16string_view text) override;
    void ShowError(std::u16string_view text) override;

    // Selects a radio button as a click does: the switch runs only when the selection changes.
    void SelectLpf(bool lpf);

    bool OutputEnabled() const { return outputEnabled_; }
    bool LpfShown() const { return lpfShown_; }
    const std::vector<std::u16string>& Warnings() const { return warnings_; }
    const std::vector<std::u16string>& Errors() const { return errors_; }

private:
    std::array<std::u16string, FieldCount> texts_;
    bool lpfSelected_ = true;
    bool lpfShown_ = true;
    bool outputEnabled_ = false;
    std::vector<std::u16string> warnings_;
    std::vector<std::u16string> errors_;
};

}  // namespace velmora
