/*
 * Drives the sheet of closed goals through model calls and clicks, and checks what its plaques,
 * paused cards and empty state show. Goals are closed through the model's goals area, the sheet is
 * opened by setting it on the model or by clicking the row, and results are read back from the QML
 * items by object name. The moment of closing matters: a goal closed between two openings arrives
 * as a newly set down plaque, while one that stands there at the first opening does not.
 */
#include "GoalSheetsHostTest.h"
#include "TestMain.h"
#include "app/goals/GoalsArea.h"

// The Wins sheet against the stand-in: a plaque set down for a goal closed
// through the service, turning it over and opening its page, a paused goal
// resumed, the empty shelf, and the Wins row.
class TestWinsSheet : public GoalSheetsHostTest
{
    Q_OBJECT

    void openWins()
    {
        // The item may appear only after the model has changed, so the wait keeps later lookups
        // from running too early. A failed wait returns from this helper alone; the calling test
        // goes on.
        model().setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
        QTRY_VERIFY(harness->item(QStringLiteral("winsSheet")));
    }
    void closeWins()
    {
        QVERIFY(tap(QStringLiteral("sheetClose")));
        QTRY_VERIFY(!harness->item(QStringLiteral("winsSheet")));
    }

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    void plaqueOfAGoalClosedThroughTheService()
    {
        QVERIFY(openHost());
        // The first look learns what stands there already.
        openWins();
        QTRY_VERIFY(harness->item(QStringLiteral("plaque-g-spanish")));
        // Standing there at the first opening does not count as being set down.
        QVERIFY(!harness->property(QStringLiteral("plaque-g-spanish"), "setDown").toBool());
        closeWins();

        // The negation expects an empty or false result from the close. It has to come after the
        // first look and before the next one, because that gap is what makes this plaque new. The
        // third argument becomes the engraving checked below.
        QVERIFY(!awaitTask(model().goalsArea()->closeGoal(QStringLiteral("g-launch"), QStringLiteral("done"),
                                                          QStringLiteral("Shipped, with the team"),
                                                          QStringLiteral("app"))));
        openWins();
        QTRY_VERIFY(harness->item(QStringLiteral("plaque-g-launch")));
        QTRY_VERIFY(harness->property(QStringLiteral("plaque-g-launch"), "setDown").toBool());
        QTRY_VERIFY(harness->property(QStringLiteral("plaque-g-launch"), "landed").toBool());
        QVERIFY(!harness->property(QStringLiteral("plaque-g-spanish"), "setDown").toBool());
        QCOMPARE(text(QStringLiteral("plaque-g-launchEngraving")), QStringLiteral("Shipped, with the team"));
        QTest::qWait(400);
        pictures(QStringLiteral("wins-shelf"));

        QVERIFY(harness->click(QStringLiteral("plaque-g-launchTap")));
        QTRY_VERIFY(visible(QStringLiteral("plaque-g-launchBack")));
        // The turn is animated, so waiting for the full 180 degrees keeps the picture and the next
        // click off a plaque still in motion.
        QTRY_COMPARE(harness->property(QStringLiteral("plaque-g-launch"), "turning").toDouble(), 180.0);
        pictures(QStringLiteral("wins-plaque-back"));
        QVERIFY(harness->click(QStringLiteral("plaque-g-launchOpen")));
        // Opening the page closes the sheet and leaves a route of exactly this one goal, with
        // nothing stacked beneath it.
        QTRY_VERIFY(!model().sheet());
        QCOMPARE(model().route(), QList<Route>{Route::goal(QStringLiteral("g-launch"))});

        // Opened again: nothing is new any more.
        openWins();
        QTRY_VERIFY(harness->item(QStringLiteral("plaque-g-launch")));
        // The same plaque was new at the second opening and is old at the third, since the opening
        // in between has shown it.
        QVERIFY(!harness->property(QStringLiteral("plaque-g-launch"), "setDown").toBool());
    }

    void turnTwiceShowsTheFrontAgain()
    {
        QVERIFY(openHost());
        openWins();
        QTRY_VERIFY(harness->item(QStringLiteral("plaque-g-spanish")));
        // The shelf scrolls to its newest end once laid out.
        QVERIFY(clickDrawn(QStringLiteral("plaque-g-spanishTap")));
        QTRY_VERIFY(visible(QStringLiteral("plaque-g-spanishBack")));
        QTRY_COMPARE(harness->property(QStringLiteral("plaque-g-spanish"), "turning").toDouble(), 180.0);
        // The back's centre holds its button; the tap that turns it back lands
        // near the top edge.
        QQuickItem *plaque = harness->item(QStringLiteral("plaque-g-spanishTap"));
        // The point is half the width across and 16 units down, mapped from the plaque to the
        // scene because the shelf may have scrolled.
        QTest::mouseClick(harness->window(), Qt::LeftButton, Qt::NoModifier,
                          plaque->mapToScene(QPointF(plaque->width() / 2, 16)).toPoint());
        // The second turn goes on in the same direction, from 0 to 180 to 360, and does not run
        // back to 0. Code that looks for the front must therefore accept 360 as well.
        QTRY_COMPARE(harness->property(QStringLiteral("plaque-g-spanish"), "turning").toDouble(), 360.0);
        QVERIFY(visible(QStringLiteral("plaque-g-spanishFront")));
        QCOMPARE(harness->property(QStringLiteral("plaque-g-spanish"), "angle").toInt(), 360);
    }

    void pausedGoalResumes()
    {
        // Paused before the host opens, so the card is there from the first opening on.
        QVERIFY(!awaitTask(model().goalsArea()->closeGoal(QStringLiteral("g-10k"), QStringLiteral("paused"),
                                                          std::nullopt, QStringLiteral("app"))));
        QVERIFY(openHost());
        openWins();
        QTRY_VERIFY(visible(QStringLiteral("paused-g-10k")));
        QVERIFY(visible(QStringLiteral("winsPausedLabel")));
        pictures(QStringLiteral("wins-paused"));
        // Locking makes the resume fail while the card stays, so the same button can be tapped
        // again after unlocking.
        model().setLocked(true);
        QVERIFY(tap(QStringLiteral("paused-g-10kResume")));
        QTRY_VERIFY(visible(QStringLiteral("winsNote")));
        QCOMPARE(text(QStringLiteral("winsNote")), QStringLiteral("Unlock Vezaru first."));
        pictures(QStringLiteral("wins-resume-failed"));
        model().setLocked(false);
        QVERIFY(tap(QStringLiteral("paused-g-10kResume")));
        QTRY_VERIFY(!harness->item(QStringLiteral("paused-g-10k")));
        // The card leaves with the home refresh; the note clears once the resume ends.
        QTRY_VERIFY(!visible(QStringLiteral("winsNote")));
        QVERIFY(!visible(QStringLiteral("winsPausedLabel")));
        QVERIFY(model().crewGoal(QStringLiteral("g-10k")));
    }

    void emptyShelf()
    {
        // Emptied before the host opens, so the sheet is built without closed goals.
        model().crew()->mutate([](HomePayload &payload) { payload.closed.clear(); });
        QVERIFY(openHost());
        openWins();
        QTRY_VERIFY(visible(QStringLiteral("winsEmpty")));
        QVERIFY(!visible(QStringLiteral("winsHint")));
        QVERIFY(!visible(QStringLiteral("winsPausedLabel")));
        pictures(QStringLiteral("wins-empty"));
    }

    void winsRowOpensTheSheet()
    {
        QVERIFY(!awaitTask(model().goalsArea()->closeGoal(QStringLiteral("g-launch"), QStringLiteral("done"),
                                                          std::nullopt, QStringLiteral("app"))));
        // The row stands alone in the host, and the sheet comes from its click instead of from
        // openWins().
        QVERIFY(openHost(R"(WinsRow { x: 20; y: 20; width: 680 })"));
        QTRY_VERIFY(visible(QStringLiteral("winsRow")));
        QVERIFY(text(QStringLiteral("winsRowText")).startsWith(QStringLiteral("Latest: ")));
        pictures(QStringLiteral("wins-row"));
        QVERIFY(harness->click(QStringLiteral("winsRow")));
        QTRY_VERIFY(harness->item(QStringLiteral("winsSheet")));
    }
};

VEZARU_TEST_GUI_MAIN(TestWinsSheet)
#include "tst_winssheet.moc"
