// The error box's text for a job the print system did not take: Japanese throughout, the
// printer named, the cause said in the program's words where the answer tells it.
#include <cups/ipp.h>

#include <QTest>

#include "output/PrintSystemRefusal.h"

using velmora::PrintSystemAnswer;
using velmora::PrintSystemRefusalText;

class PrintSystemRefusalTest : public QObject {
    Q_OBJECT
private slots:
    void theAnswerDecidesTheReason_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("systemText");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("reason");

        // libcups' answers when the daemon stopped: the errno's text under a generic status,
        // or the status that means the service is unavailable.
        QTest::newRow("daemon gone after the dialog") << int(IPP_STATUS_ERROR_INTERNAL)
                                                       << QStringLiteral("No such file or directory") << false
                                                       << QStringLiteral("印刷サービス (CUPS) に接続できません。");
        QTest::newRow("no daemon at all") << int(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
                                          << QStringLiteral("Connection refused") << false
                                          << QStringLiteral("印刷サービス (CUPS) に接続できません。");
        QTest::newRow("daemon up but too busy") << int(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
                                                << QStringLiteral("Service Unavailable") << true
                                                << QStringLiteral("印刷サービスが混み合っていて、今は受け付けられません。");
        QTest::newRow("queue closed") << int(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
                                      << QStringLiteral("Destination \"office\" is not accepting jobs.") << true
                                      << QStringLiteral("このプリンタは今ジョブを受け付けていません。");
        QTest::newRow("queue deleted") << int(IPP_STATUS_ERROR_NOT_FOUND)
                                       << QStringLiteral("The printer or class does not exist.") << true
                                       << QStringLiteral("印刷サービスにこのプリンタがありません。");
        QTest::newRow("not allowed") << int(IPP_STATUS_ERROR_FORBIDDEN) << QStringLiteral("Forbidden") << true
                                     << QStringLiteral("このプリンタで印刷する権限がありません。");
        QTest::newRow("password dialog cancelled")
            << int(IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED) << QStringLiteral("Authentication canceled") << true
            << QStringLiteral("このプリンタで印刷する権限がありません。");
        // Only the print system can explain the rest: its words, and the status to look up.
        QTest::newRow("anything else quotes the print system")
            << int(IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED) << QStringLiteral("Unsupported document-format")
            << true << QStringLiteral("印刷サービスの応答: Unsupported document-format (IPP 状態 0x040a)");
    }
    void theAnswerDecidesTheReason() {
        QFETCH(int, status);
        QFETCH(QString, systemText);
        QFETCH(bool, reachable);
        QFETCH(QString, reason);

        const PrintSystemAnswer answer{status, systemText.toStdString(), reachable};
        QCOMPARE(QString::fromStdString(PrintSystemRefusalText("office", answer)),
                 QStringLiteral("プリンタ「office」で印刷できませんでした。") + reason);
    }
};

QTEST_GUILESS_MAIN(PrintSystemRefusalTest)
#include "PrintSystemRefusalTest.moc"
