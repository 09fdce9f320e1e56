/*
 * Runs WindowSpot::usable over saved positions against a fixed two-screen layout, checking both
 * whether a place comes back and that an accepted one comes back unchanged.
 */
#include "TestMain.h"
#include "WindowSpot.h"

#include <QTest>

// A kept window place is taken only where a person can still reach the
// window's top to drag it: screens come and go between runs.
class TestWindowSpot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aPlaceIsTakenOnlyWhereTheWindowsTopShows_data()
    {
        QTest::addColumn<QPoint>("kept");
        QTest::addColumn<bool>("taken");
        QTest::newRow("on the first screen") << QPoint(97, 61) << true;
        QTest::newRow("on the second screen") << QPoint(1500, 200) << true;
        QTest::newRow("its top half off the right edge, still in reach") << QPoint(3780, 100) << true;
        QTest::newRow("right of every screen") << QPoint(4000, 100) << false;
        QTest::newRow("above the screens") << QPoint(100, -300) << false;
        // The first screen's rows end at 1079, so ten rows of the window would still show here;
        // that is too little to count.
        QTest::newRow("below the screens") << QPoint(100, 1070) << false;
        // x 1500 falls on the second screen, whose rows end at 899; the taller first screen ends
        // at x 1279.
        QTest::newRow("where the second screen was cut off") << QPoint(1500, 950) << false;
    }
    void aPlaceIsTakenOnlyWhereTheWindowsTopShows()
    {
        QFETCH(QPoint, kept);
        QFETCH(bool, taken);
        const QList<QRect> screens{QRect(0, 0, 1280, 1080), QRect(1280, 0, 2560, 900)};
        const auto place = WindowSpot::usable(kept, QSize(1120, 800), screens);
        QCOMPARE(place.has_value(), taken);
        if (taken)
            QCOMPARE(*place, kept);
    }
};

VEZARU_TEST_MAIN(TestWindowSpot)
#include "tst_windowspot.moc"
