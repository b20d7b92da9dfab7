#include "notation/NumberText.h"

#include <charconv>

#include "notation/FormatEng.h"

namespace velmora {

std::u16string FieldText(double value) { return FormatEng(value, FieldWidth, FieldDecimals); }

std::string ShortestText(double value) {
    std::string text;
    AppendShortestText(text, value);
    return text;
}

void AppendShortestText(std::string& out, double value) {
    char digits[32];  // the longest shortest double, "-2.2250738585072014e-308", fits
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace velmora
