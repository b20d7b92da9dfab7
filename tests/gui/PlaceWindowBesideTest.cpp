// Where the characteristics window opens beside the main window, as plain arithmetic.
#include <QTest>

#include "gui/PlaceWindowBeside.h"

using velmora::ScreenRect;

Q_DECLARE_METATYPE(ScreenRect)

class PlaceWindowBesideTest : public QObject {
    Q_OBJECT
private slots:
    void besideThenInsideTheWorkArea_data();
    void besideThenInsideTheWorkArea();
};

namespace {
const ScreenRect FullHd{0, 0, 1920, 1040};  // a 1920 x 1080 monitor less a 40-pixel task bar
}

void PlaceWindowBesideTest::besideThenInsideTheWorkArea_data() {
    QTest::addColumn<ScreenRect>("owner");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<ScreenRect>("work");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("right of the owner, tops level") << ScreenRect{100, 200, 460, 620} << QSize(760, 560) << FullHd
                                                    << QPoint(460, 200);
    QTest::newRow("exactly fits on the right") << ScreenRect{100, 200, 1160, 620} << QSize(760, 560) << FullHd
                                               << QPoint(1160, 200);
    QTest::newRow("one pixel short on the right: left") << ScreenRect{800, 200, 1161, 620} << QSize(760, 560)
                                                        << FullHd << QPoint(40, 200);
    QTest::newRow("no room on either side: over the owner at the right edge")
        << ScreenRect{500, 200, 860, 620} << QSize(1100, 560) << FullHd << QPoint(820, 200);
    QTest::newRow("owner low: pulled up to end on the bottom edge") << ScreenRect{100, 700, 460, 1120}
                                                                    << QSize(760, 560) << FullHd << QPoint(460, 480);
    QTest::newRow("owner partly above: pushed down to the top edge") << ScreenRect{100, -50, 460, 370}
                                                                     << QSize(760, 560) << FullHd << QPoint(460, 0);
    QTest::newRow("taller than the work area: top edge on the work area's")
        << ScreenRect{100, 200, 460, 620} << QSize(760, 1100) << FullHd << QPoint(460, 0);
    QTest::newRow("wider than the work area: left edge on the work area's")
        << ScreenRect{100, 200, 460, 620} << QSize(2000, 560) << FullHd << QPoint(0, 200);
    QTest::newRow("monitor left of the primary") << ScreenRect{-1800, 100, -1440, 520} << QSize(760, 560)
                                                 << ScreenRect{-1920, 0, 0, 1040} << QPoint(-1440, 100);
}

void PlaceWindowBesideTest::besideThenInsideTheWorkArea() {
    QFETCH(ScreenRect, owner);
    QFETCH(QSize, window);
    QFETCH(ScreenRect, work);
    QFETCH(QPoint, topLeft);
    QCOMPARE(velmora::PlaceWindowBeside(owner, window.width(), window.height(), work), topLeft);
}

QTEST_APPLESS_MAIN(PlaceWindowBesideTest)
#include "PlaceWindowBesideTest.moc"
