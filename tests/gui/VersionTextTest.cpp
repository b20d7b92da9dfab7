// The version in the caption: major.minor of the file version record.
#include <QTest>
#include <optional>

#include "gui/VersionText.h"

using FileVersion = std::optional<std::uint32_t>;
Q_DECLARE_METATYPE(FileVersion)

class VersionTextTest : public QObject {
    Q_OBJECT
private slots:
    void formatsMajorAndTwoDigitMinor_data();
    void formatsMajorAndTwoDigitMinor();
    void readsTheBuildsVersion();
};

namespace {
FileVersion Record(std::uint32_t major, std::uint32_t minor) { return (major << 16) | minor; }
}  // namespace

void VersionTextTest::formatsMajorAndTwoDigitMinor_data() {
    QTest::addColumn<FileVersion>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.11") << Record(1, 11) << "1.11";
    QTest::newRow("minor 4 gets a leading zero") << Record(3, 4) << "3.04";
    QTest::newRow("minor 0") << Record(2, 0) << "2.00";
    QTest::newRow("three-digit minor as it comes") << Record(1, 123) << "1.123";
    QTest::newRow("largest numbers") << Record(65535, 65535) << "65535.65535";
    QTest::newRow("unreadable record: all bits set") << FileVersion() << "65535.65535";
}

void VersionTextTest::formatsMajorAndTwoDigitMinor() {
    QFETCH(FileVersion, record);
    QFETCH(QString, text);
    QCOMPARE(velmora::FormatVersionText(record), text);
}

void VersionTextTest::readsTheBuildsVersion() {
    QCOMPARE(velmora::ReadFileVersion(), Record(1, 11));
    QCOMPARE(velmora::GetVersionText(), QStringLiteral("1.11"));
}

QTEST_APPLESS_MAIN(VersionTextTest)
#include "VersionTextTest.moc"
