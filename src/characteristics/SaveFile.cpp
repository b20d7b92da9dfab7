#include "characteristics/SaveFile.h"

#include <QSaveFile>

namespace velmora {

QString SaveFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason.isEmpty() ? QStringLiteral("書き込めません") : reason;
    }
    return QString();
}

}  // namespace velmora
