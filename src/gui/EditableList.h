#pragma once

#include <QComboBox>

namespace velmora {

// An editable drop-down list, made editable when it is built as QComboBox::setEditable makes
// it (a line edit in the window's palette, with the list's default completion), less the
// drop-down popup, which setEditable builds at once and which is otherwise built at its first
// opening: start-up need not wait for the popups of the window's two lists.
class EditableList : public QComboBox {
    Q_OBJECT
public:
    explicit EditableList(QWidget* parent = nullptr);
};

}  // namespace velmora
