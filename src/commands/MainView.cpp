#include "commands/MainView.h"

namespace velmora {

std::u16string_view InitialFieldText(Field field) {
    switch (field) {
    case Field::EditFo:
        return u"1k";
    case Field::EditQ:
    case Field::EditH:
        return u"1.0";
    case Field::EditStdR:
        return u"10K";
    case Field::ComboBoxER:
        return u"24";
    case Field::ComboBoxEC:
        return u"6";
    default:
        return u"";
    }
}

}  // namespace velmora
