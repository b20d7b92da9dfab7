#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "commands/CommandOutcome.h"
#include "commands/MainView.h"
#include "filter/DesignFilter.h"
#include "filter/DesignRequest.h"

namespace velmora {

// The six texts a design is read from, as typed into EditFo, EditQ, EditH, EditStdR and the
// two series lists; a fresh main window's texts unless given.
struct DesignTexts {
    std::u16string fo{InfoOf(Field::EditFo).initialText};
    std::u16string q{InfoOf(Field::EditQ).initialText};
    std::u16string h{InfoOf(Field::EditH).initialText};
    std::u16string zref{InfoOf(Field::EditStdR).initialText};
    std::u16string er{InfoOf(Field::ComboBoxER).initialText};
    std::u16string ec{InfoOf(Field::ComboBoxEC).initialText};

    static DesignTexts Of(const MainView& view);
    // From a list of field texts indexed by Field.
    static DesignTexts Of(const std::array<std::u16string, FieldCount>& fields);
    // The text of one of the six fields, or nullptr for any other field.
    std::u16string* Text(Field field);
    const std::u16string* Text(Field field) const { return const_cast<DesignTexts*>(this)->Text(field); }
};

// The text EditH is given when its own cannot be read: the design then assumes unity gain.
inline constexpr std::u16string_view UnityGainText = u"1.0";

// A request read from its texts the way the design command reads them (ParseEng for the
// values, StrToIntSafe for the series). An unreadable H means unity gain. The warning, when
// not empty, is the one the command shows before designing anything: fo or Q missing, or fo
// or Q not positive. Zref and the series are checked by the design itself (DesignStop).
struct DesignReading {
    DesignRequest request;
    bool unityGainAssumed = false;
    std::u16string_view warning;
};
DesignReading ReadDesignRequest(FilterForm form, const DesignTexts& texts);

// The warning the design command shows where the design stopped short (Designed has none).
std::u16string_view WarningFor(DesignStop stop, FilterForm form);

// A design run as the design command runs it, for callers without a window: the rounded
// parts and what they achieve, or how the command would have ended (a warning or a fault,
// with its text).
struct DesignedParts {
    FilterParts parts;
    SecondOrder achieved;
};
struct DesignRefusal {
    CommandOutcome outcome;  // Warning or Fault
    std::u16string message;
};
std::variant<DesignedParts, DesignRefusal> DesignFromTexts(FilterForm form, const DesignTexts& texts);

}  // namespace velmora
