#include "characteristics/AskSaveFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace velmora {

QString AskSaveFile(QWidget& parent, const QString& title, const QString& filters, QString& folder) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(&parent, title, folder, filters, &filter, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty()) folder = QFileInfo(path).absolutePath();
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        // "SVG 図 (*.svg)" → ".svg"
        const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(filter);
        if (suffix.hasMatch()) path += suffix.captured(1);
    }
    return path;
}

}  // namespace velmora
