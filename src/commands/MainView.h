#pragma once

#include <array>
#include <string>
#include <string_view>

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

// The control names, indexed by Field.
inline constexpr std::array<std::string_view, FieldCount> FieldNames = {
    "EditFo", "EditQ",  "EditH",  "EditFor", "EditQr",   "EditHr",     "EditR1",    "EditR2",
    "EditR3", "EditC1", "EditC2", "EditC3",  "EditStdR", "ComboBoxER", "ComboBoxEC"};

// What a fresh main window shows in each field.
std::u16string_view InitialFieldText(Field field);

// What the commands need of the main window. The window implements it on its widgets; the
// command-line tool and the tests implement it in memory.
class MainView {
public:
    virtual ~MainView() = default;

    virtual std::u16string Text(Field field) const = 0;
    virtual void SetText(Field field, std::u16string text) = 0;
    // Whether the low-pass radio button is the selected one.
    virtual bool LpfSelected() const = 0;
    // Shows the picture and the R3 or C3 field of the low-pass (true) or high-pass form.
    virtual void ShowFilterForm(bool lpf) = 0;
    // Enables or disables Print and Copy together.
    virtual void SetOutputEnabled(bool enabled) = 0;
    // A warning for missing or invalid input, shown modally; returns once it is closed.
    virtual void ShowWarning(std::u16string_view text) = 0;
    // An arithmetic fault that ended a command, shown in an error box.
    virtual void ShowError(std::u16string_view text) = 0;
};

}  // namespace velmora
