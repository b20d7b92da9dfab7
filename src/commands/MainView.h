#pragma once

#include <array>
#include <string>
#include <string_view>

#include "filter/FormParts.h"

namespace velmora {

// The text fields of the main window that the commands read and write.
enum class Field {
    EditFo,  // requested fo, Q, H
    EditQ,
    EditH,
    EditFor,  // resulting fo, Q, H
    EditQr,
    EditHr,
    EditR1,  // components
    EditR2,
    EditR3,
    EditC1,
    EditC2,
    EditC3,
    EditStdR,    // reference impedance
    ComboBoxER,  // E-series of the resistors
    ComboBoxEC,  // E-series of the capacitors
};
inline constexpr std::size_t FieldCount = 15;

// One row per field: its control name in the window, its key on the command line and in
// JSON, and the text a fresh main window shows in it.
struct FieldInfo {
    Field field;
    std::string_view name;
    std::string_view key;
    std::u16string_view initialText;
};

// Indexed by Field.
inline constexpr auto FieldTable = std::to_array<FieldInfo>({
    {Field::EditFo, "EditFo", "fo", u"1k"},
    {Field::EditQ, "EditQ", "q", u"1.0"},
    {Field::EditH, "EditH", "h", u"1.0"},
    {Field::EditFor, "EditFor", "for", u""},
    {Field::EditQr, "EditQr", "qr", u""},
    {Field::EditHr, "EditHr", "hr", u""},
    {Field::EditR1, "EditR1", PartKey(Part::R1), u""},
    {Field::EditR2, "EditR2", PartKey(Part::R2), u""},
    {Field::EditR3, "EditR3", PartKey(Part::R3), u""},
    {Field::EditC1, "EditC1", PartKey(Part::C1), u""},
    {Field::EditC2, "EditC2", PartKey(Part::C2), u""},
    {Field::EditC3, "EditC3", PartKey(Part::C3), u""},
    {Field::EditStdR, "EditStdR", "zref", u"10K"},
    {Field::ComboBoxER, "ComboBoxER", "er", u"24"},
    {Field::ComboBoxEC, "ComboBoxEC", "ec", u"6"},
});
static_assert(FieldTable.size() == FieldCount, "one row per field");
static_assert(
    [] {
        for (std::size_t i = 0; i < FieldTable.size(); ++i) {
            if (FieldTable[i].field != static_cast<Field>(i)) return false;
        }
        return true;
    }(),
    "rows in the order of Field");

constexpr const FieldInfo& InfoOf(Field field) { return FieldTable[static_cast<std::size_t>(field)]; }

// The component field of each part, in part order.
inline constexpr std::array<Field, PartCount> PartFields = {Field::EditR1, Field::EditR2, Field::EditR3,
                                                            Field::EditC1, Field::EditC2, Field::EditC3};
constexpr Field FieldOf(Part part) { return PartFields[static_cast<std::size_t>(part)]; }

// What the commands need of the main window. The window implements it on its widgets; the
// command-line tool and the tests implement it in memory.
class MainView {
public:
    virtual ~MainView() = default;

    virtual std::u16string Text(Field field) const = 0;
    virtual void SetText(Field field, std::u16string text) = 0;
    // The form whose radio button is selected.
    virtual FilterForm SelectedForm() const = 0;
    // Shows the form's picture and its R3 (low-pass) or C3 (high-pass) field.
    virtual void ShowFilterForm(FilterForm form) = 0;
    // Enables or disables Print and Copy together.
    virtual void SetOutputEnabled(bool enabled) = 0;
    // A warning for missing or invalid input, shown modally; returns once it is closed.
    virtual void ShowWarning(std::u16string_view text) = 0;
    // An arithmetic fault that ended a command, shown in an error box.
    virtual void ShowError(std::u16string_view text) = 0;
};

}  // namespace velmora
