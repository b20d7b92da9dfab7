#include "commands/MemoryMainView.h"

#include "commands/Commands.h"

namespace velmora {

MemoryMainView::MemoryMainView() {
    for (std::size_t i = 0; i < FieldCount; ++i) texts_[i] = FieldTable[i].initialText;
}

std::u16string MemoryMainView::Text(Field field) const { return texts_[static_cast<std::size_t>(field)]; }

void MemoryMainView::SetText(Field field, std::u16string text) {
    texts_[static_cast<std::size_t>(field)] = std::move(text);
}

bool MemoryMainView::LpfSelected() const { return lpfSelected_; }

void MemoryMainView::ShowFilterForm(bool lpf) { lpfShown_ = lpf; }

void MemoryMainView::SetOutputEnabled(bool enabled) { outputEnabled_ = enabled; }

void MemoryMainView::ShowWarning(std::u16string_view text) { warnings_.emplace_back(text); }

void MemoryMainView::ShowError(std::u16string_view text) { errors_.emplace_back(text); }

void MemoryMainView::SelectLpf(bool lpf) {
    if (lpf == lpfSelected_) return;
    lpfSelected_ = lpf;
    RadioButtonLpfClick(*this);
}

}  // namespace velmora
