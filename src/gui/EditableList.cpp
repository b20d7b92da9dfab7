#include "gui/EditableList.h"

#include <QLineEdit>

namespace velmora {

EditableList::EditableList(QWidget* parent) : QComboBox(parent) {
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
}

}  // namespace velmora
