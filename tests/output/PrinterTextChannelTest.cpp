#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include "RecordingPaintDevice.h"
#include "output/PrinterTextChannel.h"

using velmora::PrinterTextChannel;
using velmora::testing_support::RecordingPaintDevice;
using Drawn = RecordingPaintDevice::DrawnText;

Q_DECLARE_METATYPE(QList<Drawn>)

namespace {

constexpr int Dpi = 600;

// A monospaced font, so that a run and its cut pieces have predictable widths; 9 points is
// 75 pixels at 600 dpi.
QFont ChannelFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    return font;
}

}  // namespace

class PrinterTextChannelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const RecordingPaintDevice device(QSize(1000, 1000), Dpi);
        metrics_ = QFontMetrics(ChannelFont(), &device);
        ascent_ = metrics_.ascent();
        pitch_ = metrics_.height() + 2;
        tab_ = 8 * metrics_.averageCharWidth();
    }

    void layout_data() {
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QList<Drawn>>("drawn");

        const QSize big(Advance("abcdefghij") * 10, 40 * pitch_);
        QTest::newRow("a run starts at the origin") << QStringList{"abc"} << big << QList{At("abc", 0, 0)};
        QTest::newRow("the next write goes on where the run ended")
            << QStringList{"ab", "cd"} << big << QList{At("ab", 0, 0), At("cd", Advance("ab"), 0)};
        QTest::newRow("CR ends the run and leaves the position")
            << QStringList{"ab\rcd"} << big << QList{At("ab", 0, 0), At("cd", Advance("ab"), 0)};
        QTest::newRow("LF starts a line one text height and 2 pixels lower")
            << QStringList{"ab\ncd"} << big << QList{At("ab", 0, 0), At("cd", 0, pitch_)};
        QTest::newRow("CR LF is one line end")
            << QStringList{"ab\r\ncd\r\n", "ef"} << big
            << QList{At("ab", 0, 0), At("cd", 0, pitch_), At("ef", 0, 2 * pitch_)};
        QTest::newRow("a line with no text is one character high")
            << QStringList{"ab\r\n\r\ncd"} << big << QList{At("ab", 0, 0), At("cd", 0, pitch_ + CharHeight)};
        QTest::newRow("a first empty line too") << QStringList{"\ncd"} << big << QList{At("cd", 0, CharHeight)};
        QTest::newRow("tab goes to the next multiple of eight average widths")
            << QStringList{"a\tb\tc"} << big << QList{At("a", 0, 0), At("b", tab_, 0), At("c", 2 * tab_, 0)};
        QTest::newRow("form feed starts a page at the origin")
            << QStringList{"ab\fcd"} << big << QList{At("ab", 0, 0), At("cd", 0, 0, 1)};

        // The line end that takes y past the page height less two line heights starts a page.
        const QStringList fiveLines{"1\n2\n3\n4\n5"};
        QTest::newRow("the line end past the page limit starts a page")
            << fiveLines << QSize(big.width(), 5 * pitch_)
            << QList{At("1", 0, 0), At("2", 0, pitch_), At("3", 0, 2 * pitch_), At("4", 0, 3 * pitch_), At("5", 0, 0, 1)};
        QTest::newRow("reaching the limit itself is not passing it")
            << fiveLines << QSize(big.width(), 6 * pitch_)
            << QList{At("1", 0, 0), At("2", 0, pitch_), At("3", 0, 2 * pitch_), At("4", 0, 3 * pitch_),
                     At("5", 0, 4 * pitch_)};
        QTest::newRow("one pixel short of it is passing it")
            << fiveLines << QSize(big.width(), 6 * pitch_ - 1)
            << QList{At("1", 0, 0), At("2", 0, pitch_), At("3", 0, 2 * pitch_), At("4", 0, 3 * pitch_), At("5", 0, 0, 1)};
        QTest::newRow("an empty line is checked against the page height alone")
            << QStringList{"1\n\n2"} << QSize(big.width(), 3 * pitch_)
            << QList{At("1", 0, 0), At("2", 0, pitch_ + CharHeight)};

        const QSize fourWide(Advance("abcd"), big.height());
        QTest::newRow("a run is cut after the last character that fits")
            << QStringList{"abcdefghij"} << fourWide << QList{At("abcd", 0, 0), At("efgh", 0, pitch_), At("ij", 0, 2 * pitch_)};
        QTest::newRow("a run that just fits is not cut") << QStringList{"abcd"} << fourWide << QList{At("abcd", 0, 0)};
        QTest::newRow("the room is what the line has left")
            << QStringList{"ab", "cdef"} << fourWide << QList{At("ab", 0, 0), At("cd", Advance("ab"), 0), At("ef", 0, pitch_)};
        QTest::newRow("a run with no room left starts the next line")
            << QStringList{"abcd", "ef"} << fourWide << QList{At("abcd", 0, 0), At("ef", 0, pitch_)};
        QTest::newRow("a page narrower than a character still takes one a line")
            << QStringList{"ab"} << QSize(Advance("a") / 2, big.height()) << QList{At("a", 0, 0), At("b", 0, pitch_)};
    }
    void layout() {
        QFETCH(QStringList, writes);
        QFETCH(QSize, page);
        QFETCH(QList<Drawn>, drawn);

        RecordingPaintDevice device(page, Dpi);
        QPainter painter(&device);
        painter.setFont(ChannelFont());
        PrinterTextChannel channel(painter, page, [&device] { device.NewPage(); });
        for (const QString& text : writes) channel.Write(text.toStdU16String());

        QCOMPARE(device.Drawn(), drawn);
        QCOMPARE(device.Page(), drawn.isEmpty() ? 0 : drawn.back().page);
    }

    // The channel draws with whatever font the painter has at the time of each run.
    void runsUseThePaintersCurrentFont() {
        RecordingPaintDevice device(QSize(10000, 10000), Dpi);
        QPainter painter(&device);
        painter.setFont(ChannelFont());
        PrinterTextChannel channel(painter, QSize(10000, 10000), [&device] { device.NewPage(); });
        channel.Write(u"ab\n");
        QFont large = ChannelFont();
        large.setPointSize(18);
        painter.setFont(large);
        channel.Write(u"cd\n");
        channel.Write(u"ef");

        const QFontMetrics largeMetrics(large, &device);
        const QList<Drawn> expected{At("ab", 0, 0), Drawn{"cd", QPoint(0, pitch_ + largeMetrics.ascent()), 0},
                                    Drawn{"ef", QPoint(0, pitch_ + largeMetrics.height() + 2 + largeMetrics.ascent()), 0}};
        QCOMPARE(device.Drawn(), expected);
    }

private:
    static constexpr int CharHeight = 75;  // 9 points at 600 dpi

    // A run whose top-left corner is at (x, y).
    Drawn At(const char* text, int x, int y, int page = 0) const {
        return {QString::fromUtf8(text), QPoint(x, y + ascent_), page};
    }

    // Widths in device pixels; the font's advances are fractional, so a string's width is not a
    // multiple of one character's.
    int Advance(const char* text) const { return metrics_.horizontalAdvance(QString::fromUtf8(text)); }

    QFontMetrics metrics_{QFont()};
    int ascent_ = 0;
    int pitch_ = 0;  // the line height of a line with text
    int tab_ = 0;
};

QTEST_MAIN(PrinterTextChannelTest)
#include "PrinterTextChannelTest.moc"
