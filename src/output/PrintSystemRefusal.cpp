#include "output/PrintSystemRefusal.h"

#include <cups/cups.h>

#include <QPrinter>
#include <QString>

namespace velmora {

namespace {

// How long the check of the print service may wait for a connection, in milliseconds.
constexpr int ServiceConnectTimeoutMs = 3000;

// Whether the print service libcups talks to (a local socket or a host) takes a connection.
// libcups' own answer cannot tell: a connection that failed may leave it with a generic error
// and the errno's text.
bool PrintServiceReachable() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                ServiceConnectTimeoutMs, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

// The reason after the first sentence, in the program's words; empty for an answer that only
// the print system can explain.
QString ReasonFor(const PrintSystemAnswer& answer) {
    if (!answer.reachable) return QStringLiteral("印刷サービス (CUPS) に接続できません。");
    switch (answer.ippStatus) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("印刷サービスが混み合っていて、今は受け付けられません。");
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("このプリンタは今ジョブを受け付けていません。");
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        return QStringLiteral("印刷サービスにこのプリンタがありません。");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("このプリンタで印刷する権限がありません。");
    default:
        return {};
    }
}

}  // namespace

std::string PrintSystemRefusalText(const std::string& printer, const PrintSystemAnswer& answer) {
    QString text = QStringLiteral("プリンタ「%1」で印刷できませんでした。").arg(QString::fromStdString(printer));
    const QString reason = ReasonFor(answer);
    if (!reason.isEmpty()) {
        text += reason;
    } else {
        text += QStringLiteral("印刷サービスの応答: %1 (IPP 状態 0x%2)")
                    .arg(QString::fromStdString(answer.text))
                    .arg(answer.ippStatus, 4, 16, QLatin1Char('0'));
    }
    return text.toStdString();
}

std::optional<std::string> PrintSystemRefusal(const QPrinter& device) {
    // A printer of the platform's own format is a CUPS queue: when the painter ends, Qt's
    // engine submits the spooled document with cupsPrintFile and drops the answer, which
    // libcups keeps as this thread's last error. A file output submits nothing, and the last
    // error is then some earlier call's.
    const bool submitted = device.outputFormat() == QPrinter::NativeFormat && device.outputFileName().isEmpty() &&
                           !device.printerName().isEmpty();
    if (!submitted || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
    PrintSystemAnswer answer{cupsLastError(), cupsLastErrorString(), false};
    answer.reachable = PrintServiceReachable();
    return PrintSystemRefusalText(device.printerName().toStdString(), answer);
}

}  // namespace velmora
