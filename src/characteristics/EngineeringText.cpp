#include "characteristics/EngineeringText.h"

#include <QLabel>
#include <cmath>

#include "notation/NumberText.h"
#include "notation/ParseEng.h"

namespace velmora {

QString EngText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("—");
    return QString::fromStdU16String(FieldText(value)).trimmed();
}

QString AxisText(double value) {
    QString text = EngText(value);
    // "1.000k" → "1k", "2.500" → "2.5": trailing zeros of the decimals, then a bare point.
    const qsizetype digitsEnd = text.size() - (text.back().isDigit() ? 0 : 1);
    QString number = text.left(digitsEnd);
    if (number.contains(u'.') || number.contains(u',')) {
        while (number.endsWith(u'0')) number.chop(1);
        if (number.endsWith(u'.') || number.endsWith(u',')) number.chop(1);
    }
    return number + text.mid(digitsEnd);
}

QLabel* NewHintLabel(const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
    label->setPalette(palette);
    label->setWordWrap(true);
    label->hide();
    return label;
}

double ReadEng(const QString& text) { return ParseEng(text.toStdU16String()); }

}  // namespace velmora
