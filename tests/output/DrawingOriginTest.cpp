/*
 * Checks DrawingOrigin, which turns a top and a left margin in millimetres into a device-pixel
 * origin at a given resolution and then subtracts the printer's own offset. It also checks that
 * both print margins are 20 mm. Each data row goes through origin(), which compares x and y
 * separately.
 */
#include <QTest>

#include "output/PrintMargins.h"

using velmora::DevicePoint;

// DevicePoint must be registered as a metatype so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(DevicePoint)

class DrawingOriginTest : public QObject {
    Q_OBJECT
private slots:
    void marginsAreTwentyMillimetres() {
        QCOMPARE(velmora::PrintMarginTop, 20.0);
        QCOMPARE(velmora::PrintMarginLeft, 20.0);
    }

    void origin_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("left");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<DevicePoint>("offset");
        QTest::addColumn<DevicePoint>("origin");

        // 20 mm at 600 dpi is 472.44 pixels.
        QTest::newRow("600 dpi less the offsets") << 20.0 << 20.0 << 600 << DevicePoint{100, 120} << DevicePoint{372, 352};
        // At 300 dpi, 20 mm is 236.22 pixels, which rounds to 236.
        QTest::newRow("300 dpi, no offset") << 20.0 << 20.0 << 300 << DevicePoint{0, 0} << DevicePoint{236, 236};
        QTest::newRow("1200 dpi rounds 944.88 up") << 20.0 << 20.0 << 1200 << DevicePoint{0, 0} << DevicePoint{945, 945};
        // 472 - 500 = -28 and 472 - 480 = -8, so the origin may lie outside the paper.
        QTest::newRow("offset beyond 20 mm is not clamped")
            << 20.0 << 20.0 << 600 << DevicePoint{500, 480} << DevicePoint{-28, -8};
        // At 254 dpi a millimetre is exactly 10 pixels, so these margins fall on halves.
        QTest::newRow("12.5 rounds to the even 12") << 1.25 << 1.25 << 254 << DevicePoint{0, 0} << DevicePoint{12, 12};
        QTest::newRow("17.5 rounds to the even 18") << 1.75 << 1.75 << 254 << DevicePoint{0, 0} << DevicePoint{18, 18};
        // x comes from left and offset.x: 1.25 mm is 12.5 pixels, rounded to 12, and 12 - 2 = 10.
        // y comes from top and offset.y: 17.5 pixels rounds to 18, and 18 - 3 = 15.
        QTest::newRow("each margin has its own offset")
            << 1.75 << 1.25 << 254 << DevicePoint{2, 3} << DevicePoint{10, 15};
    }
    void origin() {
        QFETCH(double, top);
        QFETCH(double, left);
        QFETCH(int, dpi);
        QFETCH(DevicePoint, offset);
        QFETCH(DevicePoint, origin);

        const DevicePoint got = velmora::DrawingOrigin(top, left, dpi, offset);
        QCOMPARE(got.x, origin.x);
        QCOMPARE(got.y, origin.y);
    }
};

QTEST_GUILESS_MAIN(DrawingOriginTest)
#include "DrawingOriginTest.moc"
