#pragma once

#include <array>
#include <string>
#include <vector>

#include "commands/Calculator.h"
#include "commands/MainView.h"

namespace velmora {

// A main window held in memory, with a calculator of its own as the real window has: the
// fields with their initial texts, the low-pass form selected and applied, Print and Copy
// disabled. Warnings and errors are recorded, not shown. The command-line tool runs each
// request in a fresh one; tests drive it as a user drives the window.
class MemoryMainWindow final : public MainView {
public:
    MemoryMainWindow();

    std::u16string Text(Field field) const override;
    void SetText(Field field, std::u16string text) override;
    FilterForm SelectedForm() const override;
    void ShowFilterForm(FilterForm form) override;
    void SetOutputEnabled(bool enabled) override;
    void ShowWarning(std::u16string_view text) override;
    void ShowError(std::u16string_view text) override;

    // The buttons and the switch, as a click runs them.
    CommandOutcome Design() { return calculator_.Design(*this); }
    CommandOutcome Analyse() { return calculator_.Analyse(*this); }
    void Clear() { calculator_.Clear(*this); }
    std::u16string Report() const { return calculator_.Report(*this); }
    // Selects a radio button: the switch runs only when the selection changes.
    void SelectForm(FilterForm form);

    const TCalcState& State() const { return calculator_.State(); }
    bool OutputEnabled() const { return outputEnabled_; }
    FilterForm ShownForm() const { return shownForm_; }
    const std::vector<std::u16string>& Warnings() const { return warnings_; }
    const std::vector<std::u16string>& Errors() const { return errors_; }

private:
    std::array<std::u16string, FieldCount> texts_;
    FilterForm selectedForm_ = FilterForm::LowPass;
    FilterForm shownForm_ = FilterForm::LowPass;
    bool outputEnabled_ = false;
    std::vector<std::u16string> warnings_;
    std::vector<std::u16string> errors_;
    Calculator calculator_;
};

}  // namespace velmora
