/*
 * Drives the launch check with a clock moved by hand and two callbacks, one answering whether a
 * window shows and one opening it. Counters record how often each is called, and the event loop is
 * turned before they are read. One test crosses the time limit with and without a window; the
 * other destroys the check before the limit.
 */
#include "LaunchCheck.h"
#include "TestMain.h"
#include "base/Clock.h"

#include <QSignalSpy>
#include <QTest>

// The launch check opens the main window when none is on screen 1.5 s after
// launch, and only then; the clock is driven by hand.
class TestLaunchCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensTheWindowOnlyWhenNoneShows_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("no window on screen") << false;
        QTest::newRow("the window is up") << true;
    }
    void opensTheWindowOnlyWhenNoneShows()
    {
        QFETCH(bool, shown);
        ManualClock clock;
        int asked = 0;
        int opened = 0;
        LaunchCheck check(
            &clock,
            [&] {
                ++asked;
                return shown;
            },
            [&] { ++opened; });
        QSignalSpy checked(&check, &LaunchCheck::checked);
        check.start();
        // This stops just short of the limit: 1.49 s here and 0.01 s below make 1.5 s.
        clock.advance(1.49);
        QCoreApplication::processEvents();
        QCOMPARE(asked, 0);
        QCOMPARE(checked.count(), 0);

        // Qt fails a test whose announced message never comes, so this also proves the line is
        // logged. It has to be announced before the clock reaches the limit.
        if (!shown)
            QTest::ignoreMessage(QtInfoMsg, "no window on screen after launch; opening the main window");
        clock.advance(0.01);
        QTRY_COMPARE(checked.count(), 1);
        QCOMPARE(checked.first().first().toBool(), !shown);
        QCOMPARE(asked, 1);
        QCOMPARE(opened, shown ? 0 : 1);
        // It checks once.
        clock.advance(60);
        QCoreApplication::processEvents();
        QCOMPARE(asked, 1);
        QCOMPARE(checked.count(), 1);
    }

    void aCheckGoneFirstDoesNothing()
    {
        ManualClock clock;
        int asked = 0;
        auto check = std::make_unique<LaunchCheck>(
            &clock,
            [&] {
                ++asked;
                return false;
            },
            [] {});
        check->start();
        clock.advance(1);
        check.reset();
        // 1 s before the reset and 1 s after it add up to 2 s, past the 1.5 s limit.
        clock.advance(1);
        QCoreApplication::processEvents();
        QCOMPARE(asked, 0);
        QCOMPARE(clock.pendingSleeps(), 0);
    }
};

VEZARU_TEST_MAIN(TestLaunchCheck)
#include "tst_launchcheck.moc"
