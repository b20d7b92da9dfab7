#pragma once

#include <string>

namespace velmora {

// The two ways the program writes a number, each named once.

// The fields' notation: FormatEng with width 8 and 3 decimals ("  1.000k", "100.000n"), as
// the main window shows every value and the report and the tables repeat it.
inline constexpr int FieldWidth = 8;
inline constexpr int FieldDecimals = 3;
std::u16string FieldText(double value);

// The shortest decimal text that reads back as the same double ("1000", "4.7e-09", "1e+308"),
// for scripts: JSON, CSV, netlists and the command line's request lines. Always the C
// locale's ".".
std::string ShortestText(double value);
void AppendShortestText(std::string& out, double value);

}  // namespace velmora
