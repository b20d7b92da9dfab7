#pragma once

#include <QString>

class QLabel;

namespace velmora {

// A value in the main window's engineering notation without the padding ("1.234k"), or "—"
// for a value that is not finite.
QString EngText(double value);

// A round axis value as short as it goes: 1000 → "1k", 20 → "20", 0.5 → "500m".
QString AxisText(double value);

// A hidden line in dark red that tells what to type; in the window's font (a style sheet
// would give it the application's).
QLabel* NewHintLabel(const char* objectName);

// Reads a field of this window: engineering notation, as the main window reads its fields.
double ReadEng(const QString& text);

}  // namespace velmora
