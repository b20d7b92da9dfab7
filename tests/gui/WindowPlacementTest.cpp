// Where the warning dialog and the help window go, as plain arithmetic: no screen needed.
#include <QTest>

#include "gui/WindowPlacement.h"

using velmora::ScreenRect;

Q_DECLARE_METATYPE(ScreenRect)

class WindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void dialogIsCentredThenClamped_data();
    void dialogIsCentredThenClamped();
    void windowIsCentredThenKeptRightOfAndBelowTheWorkArea_data();
    void windowIsCentredThenKeptRightOfAndBelowTheWorkArea();
};

namespace {
const ScreenRect FullHd{0, 0, 1920, 1040};  // a 1920 x 1080 monitor less a 40-pixel task bar
}

void WindowPlacementTest::dialogIsCentredThenClamped_data() {
    QTest::addColumn<ScreenRect>("owner");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<ScreenRect>("work");
    QTest::addColumn<QPoint>("topLeft");  // left, top
    QTest::newRow("centred") << ScreenRect{100, 100, 500, 400} << QSize(250, 120) << FullHd << QPoint(175, 190);
    // 100 + (200 - 205) / 2 = 98: truncation toward zero, where rounding down gives 97.
    QTest::newRow("odd negative difference truncates") << ScreenRect{100, 100, 500, 300} << QSize(250, 205) << FullHd
                                                       << QPoint(175, 98);
    QTest::newRow("owner near the bottom") << ScreenRect{100, 900, 500, 1100} << QSize(250, 120) << FullHd
                                           << QPoint(175, 920);
    QTest::newRow("owner partly above the screen") << ScreenRect{100, -300, 500, -100} << QSize(250, 120) << FullHd
                                                   << QPoint(175, 0);
    // The top clamp comes first, so the bottom clamp has the last word: the top edge ends above.
    QTest::newRow("taller than the work area") << ScreenRect{100, 100, 500, 400} << QSize(250, 1100) << FullHd
                                               << QPoint(175, -60);
    QTest::newRow("taller than the work area, owner high") << ScreenRect{100, -500, 500, -300} << QSize(250, 1100)
                                                           << FullHd << QPoint(175, -60);
    QTest::newRow("owner past the right edge") << ScreenRect{1800, 100, 2200, 400} << QSize(250, 120) << FullHd
                                               << QPoint(1670, 190);
    QTest::newRow("owner past the left edge") << ScreenRect{-300, 100, 100, 400} << QSize(250, 120) << FullHd
                                              << QPoint(0, 190);
    QTest::newRow("wider than the work area") << ScreenRect{100, 100, 500, 400} << QSize(2000, 120) << FullHd
                                              << QPoint(-80, 190);
    // A monitor left of the primary one: its own work area applies and Left stays negative.
    QTest::newRow("monitor left of the primary") << ScreenRect{-1500, 200, -1100, 500} << QSize(250, 120)
                                                 << ScreenRect{-1920, 0, 0, 1040} << QPoint(-1425, 290);
    QTest::newRow("owner across the left monitor's right edge")
        << ScreenRect{-300, 200, 100, 500} << QSize(250, 120) << ScreenRect{-1920, 0, 0, 1040} << QPoint(-250, 290);
}

void WindowPlacementTest::dialogIsCentredThenClamped() {
    QFETCH(ScreenRect, owner);
    QFETCH(QSize, dialog);
    QFETCH(ScreenRect, work);
    QFETCH(QPoint, topLeft);
    QCOMPARE(velmora::PlaceDialogCentred(owner, dialog.width(), dialog.height(), work), topLeft);
}

void WindowPlacementTest::windowIsCentredThenKeptRightOfAndBelowTheWorkArea_data() {
    QTest::addColumn<ScreenRect>("owner");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<ScreenRect>("work");
    QTest::addColumn<QPoint>("topLeft");
    // The help window (508 x 374 inside a frame) over the main window.
    QTest::newRow("centred") << ScreenRect{784, 324, 1136, 716} << QSize(508, 374) << FullHd << QPoint(706, 333);
    QTest::newRow("halves truncate toward zero") << ScreenRect{100, 100, 453, 493} << QSize(508, 374) << FullHd
                                                 << QPoint(23, 109);
    QTest::newRow("left clamp") << ScreenRect{10, 300, 362, 692} << QSize(508, 374) << FullHd << QPoint(0, 309);
    QTest::newRow("top clamp") << ScreenRect{300, 0, 652, 50} << QSize(508, 374) << FullHd << QPoint(222, 0);
    QTest::newRow("right and bottom edges stay") << ScreenRect{1800, 1000, 2152, 1392} << QSize(508, 374) << FullHd
                                                 << QPoint(1722, 1009);
    QTest::newRow("work area not at the origin") << ScreenRect{1930, 10, 2282, 402} << QSize(508, 374)
                                                 << ScreenRect{1920, 30, 3840, 1080} << QPoint(1920, 30);
    // The main window on its monitor: the work area is both owner and bound.
    QTest::newRow("main window on the work area") << FullHd << QSize(352, 392) << FullHd << QPoint(784, 324);
    QTest::newRow("main window larger than the work area") << ScreenRect{0, 0, 300, 300} << QSize(352, 392)
                                                          << ScreenRect{0, 0, 300, 300} << QPoint(0, 0);
}

void WindowPlacementTest::windowIsCentredThenKeptRightOfAndBelowTheWorkArea() {
    QFETCH(ScreenRect, owner);
    QFETCH(QSize, window);
    QFETCH(ScreenRect, work);
    QFETCH(QPoint, topLeft);
    QCOMPARE(velmora::PlaceWindowOver(owner, window.width(), window.height(), work), topLeft);
}

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
