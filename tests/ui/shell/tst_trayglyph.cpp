#include "QmlHarness.h"
#include "Shell/TrayGlyph.h"
#include "TestMain.h"

#include <QImage>
#include <QTest>

// The tray glyph: a disc with an oval hole on fresh, confirmed data, a thin
// ring otherwise, and the count drawn into the icon's corner.
class TestTrayGlyph : public QObject
{
    Q_OBJECT

    static constexpr int side = 64; // four times the 16-unit design size
    static int alphaAt(const QImage &image, double x, double y)
    {
        // (x, y) in design units, y downward.
        return qAlpha(image.pixel(int(x * side / 16), int(y * side / 16)));
    }

private Q_SLOTS:
    void liveAndIdleGlyphs_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("centreInked");
        QTest::addColumn<bool>("holeInked");
        // The hole spans x 3.95..8.54 and, y downward, 4.49..8.0: its centre is (6.2, 6.2).
        QTest::newRow("live: disc with a hole") << true << true << false;
        QTest::newRow("idle: ring") << false << false << false;
    }
    void liveAndIdleGlyphs()
    {
        QFETCH(bool, live);
        QFETCH(bool, centreInked);
        QFETCH(bool, holeInked);
        const QImage image = TrayGlyph::render(side, live, QString(), Qt::black, Qt::green, Qt::white);
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(alphaAt(image, 0.5, 0.5) > 0, false); // the corner stays clear
        QCOMPARE(alphaAt(image, 10, 10) == 255, centreInked);
        QCOMPARE(alphaAt(image, 6.2, 6.2) > 128, holeInked);
        // Both forms reach the disc's outline: the ring's outer edge lies on it.
        QCOMPARE(alphaAt(image, 8, 2.0), 255);
        QCOMPARE(alphaAt(image, 8, 14.0), 255);
        // Right of the hole, below the middle line, the live disc is solid.
        QCOMPARE(alphaAt(image, 11, 8.5) == 255, live);
        QVERIFY(QmlHarness::keepPicture(image, QStringLiteral("shell/tray-glyph-") + (live ? "live" : "idle")));
    }

    void badgeIsDrawnIntoTheCorner()
    {
        const QImage plain = TrayGlyph::render(side, true, QString(), Qt::black, Qt::green, Qt::white);
        const QImage badged = TrayGlyph::render(side, true, QStringLiteral("3"), Qt::black, Qt::green, Qt::white);
        // The lower right corner, clear without a badge, holds the badge's fill.
        QCOMPARE(alphaAt(plain, 15.5, 15.2), 0);
        const QColor corner = QColor::fromRgba(badged.pixel(side - 3, side - 17));
        QCOMPARE(corner.alpha(), 255);
        QVERIFY2(corner.green() > 200 && corner.red() < 60, qPrintable(corner.name()));
        // The upper left of the glyph is untouched.
        QCOMPARE(badged.copy(0, 0, side * 2 / 5, side * 2 / 5), plain.copy(0, 0, side * 2 / 5, side * 2 / 5));
        // A wide count still fits inside the icon.
        const QImage wide = TrayGlyph::render(side, false, QStringLiteral("99+"), Qt::black, Qt::green, Qt::white);
        QCOMPARE(wide.size(), QSize(side, side));
        QVERIFY(QmlHarness::keepPicture(badged, QStringLiteral("shell/tray-glyph-badge")));
        QVERIFY(QmlHarness::keepPicture(wide, QStringLiteral("shell/tray-glyph-badge-wide")));
    }
};

VEZARU_TEST_GUI_MAIN(TestTrayGlyph)
#include "tst_trayglyph.moc"
