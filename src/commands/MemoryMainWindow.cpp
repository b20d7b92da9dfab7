#include "commands/MemoryMainWindow.h"

namespace velmora {

MemoryMainWindow::MemoryMainWindow() {
    for (std::size_t i = 0; i < FieldCount; ++i) texts_[i] = FieldTable[i].initialText;
    calculator_.SetFilterMode(*this, selectedForm_);
}

std::u16string MemoryMainWindow::Text(Field field) const { return texts_[static_cast<std::size_t>(field)]; }

void MemoryMainWindow::SetText(Field field, std::u16string text) {
    texts_[static_cast<std::size_t>(field)] = std::move(text);
}

FilterForm MemoryMainWindow::SelectedForm() const { return selectedForm_; }

void MemoryMainWindow::ShowFilterForm(FilterForm form) { shownForm_ = form; }

void MemoryMainWindow::SetOutputEnabled(bool enabled) { outputEnabled_ = enabled; }

void MemoryMainWindow::ShowWarning(std::u16string_view text) { warnings_.emplace_back(text); }

void MemoryMainWindow::ShowError(std::u16string_view text) { errors_.emplace_back(text); }

void MemoryMainWindow::SelectForm(FilterForm form) {
    if (form == selectedForm_) return;
    selectedForm_ = form;
    calculator_.FormChanged(*this);
}

}  // namespace velmora
