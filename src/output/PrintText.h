#pragma once

#include <string_view>

class QWidget;

namespace velmora {

class PrintDialog;
class Printer;

// The name the print queue shows for every job of this program.
inline constexpr std::u16string_view PrintJobTitle = u"3ra_Redeza";
// The face the text is printed in; where it is missing a Japanese serif face stands in.
inline constexpr std::u16string_view PrintFontFace = u"\uFF2D\uFF33 \u660E\u671D";

// Lets the user choose a printer in the print dialog, modal over owner, and prints text on it
// as lines, the first starting PrintMarginTop below the paper's top edge and PrintMarginLeft
// right of its left edge (see PrinterTextChannel for the layout). Cancel prints nothing and reports nothing.
// Throws PrintFailure when the platform refuses a step; the job is closed first. The printer's
// canvas font is the same afterwards as before, also after a failure.
void PrintText(std::u16string_view text, PrintDialog& dialog, QWidget& owner, Printer& printer);

}  // namespace velmora
