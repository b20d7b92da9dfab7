#pragma once

// The characteristics window's six-digit texts, written here on their own terms ("%#.6g" of
// the value, scaled to its engineering prefix), to compare the window's cells and lines with.
#include <QString>
#include <cmath>
#include <iterator>

namespace velmora::testing_support {

inline QString Plain6(double value) { return QString::asprintf("%#.6g", value); }

inline QString Precise6(double value, const QString& unit) {
    static const char16_t* const prefixes[] = {u"p", u"n", u"μ", u"m", u"", u"k", u"M", u"G", u"T"};
    if (value == 0) return Plain6(0) + u' ' + unit;
    int thousands = int(std::floor(std::log10(std::abs(value)) / 3));
    QString number = Plain6(value / std::pow(1000.0, thousands));
    if (std::abs(number.toDouble()) >= 1000) number = Plain6(value / std::pow(1000.0, ++thousands));
    return number + u' ' + QString::fromUtf16(prefixes[thousands + 4]) + unit;
}

inline QString Deviation6(double relative) {
    const QString text = Plain6(100 * relative) + QStringLiteral(" %");
    return relative > 0 ? u'+' + text : text;
}

inline QString Percent6(double fraction) { return Plain6(100 * fraction) + QStringLiteral(" %"); }

}  // namespace velmora::testing_support
