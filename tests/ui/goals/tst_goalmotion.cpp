/*
 * Checks that each small motion on a goal's page plays when it should, and that with reduce motion
 * the same change still arrives without movement. Most tests run twice from one shared table, once
 * moving and once reduced, and read counters and positions that the QML items expose. Waits inside
 * the app run on the fixture's manual clock, so a test has to advance it, through settle() or
 * directly, while the animations themselves are awaited in real time. Reduce motion is set after
 * the page is opened, because calm() finds its object through the loaded page's engine.
 */
#include "GoalPageViewTest.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "goals/GoalMoment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

// The goal page's small motions, each once, and none of them moving with
// reduce motion: the face's first-note pulse and goal-moment glow, the
// progress line's roll, the whole plan's fold.
class TestGoalMotion : public GoalPageViewTest
{
    Q_OBJECT

    // The seeded helpers have all shown their first note; this one has not.
    void unreadFirstNote(const QString &goalId)
    {
        editGoal(f->server->state().payload(QStringLiteral("crew")), goalId, [](QJsonObject &goal) {
            QJsonObject helper = goal.value("helper").toObject();
            helper.insert("introShown", false);
            // value() handed out a copy, so the changed helper has to be put back into the goal.
            goal.insert("helper", helper);
        });
        // Without this refresh the model would go on showing the goal as it was before the edit.
        QVERIFY(awaitTask(model().crew()->refresh(true)));
    }
    // Kept out of the slots so that Qt Test does not take it for a test. Each _data slot calls it,
    // and its test then runs once per row, with init() and cleanup() around each.
    void reduceMotionData()
    {
        QTest::addColumn<bool>("reduce");
        QTest::newRow("moving") << false;
        QTest::newRow("reduce motion") << true;
    }

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup()
    {
        // A test that fails before open() leaves no harness, and calm() needs one. For the same
        // reason this comes before tearDownPage(), which drops it.
        if (harness)
            calm()->setReduceMotion(false);
        tearDownPage();
    }

    void theFacePulsesOnceForAnUnreadFirstNote_data() { reduceMotionData(); }
    void theFacePulsesOnceForAnUnreadFirstNote()
    {
        QFETCH(bool, reduce);
        unreadFirstNote(QStringLiteral("g-launch"));
        QVERIFY(open(QStringLiteral("g-launch")));
        calm()->setReduceMotion(reduce);
        QTRY_VERIFY(harness->item(QStringLiteral("goalTitle"))->isVisible());
        QQuickItem *pulse = harness->item(QStringLiteral("goalFacePulse"));
        QVERIFY(pulse->property("active").toBool());
        // The item is known here only as a QQuickItem, so the signal is named by string.
        QSignalSpy scaled(pulse, SIGNAL(pulseScaleChanged()));
        // The pulse waits 0.3 s on the model's clock, then plays once.
        for (int i = 0; i < 10 && pulse->property("pulse").toInt() == 0; ++i)
            settle();
        // settle() moves the clock 0.7 s whenever something sleeps on it, so one step already
        // covers the 0.3 s wait; ten rounds are only an upper limit.
        QCOMPARE(pulse->property("pulse").toInt(), 1);
        QCOMPARE(pulse->property("tapCount").toInt(), 1);
        // The pulse is counted in both rows, so the counters cannot tell them apart. The scale
        // can: it must change when moving and must not change at all with reduce motion.
        QCOMPARE(scaled.isEmpty(), reduce);
        settle();
        // The extra settle() offers the clock up to 20 steps of 0.7 s, 14 s in all, in which a
        // second pulse would show.
        QCOMPARE(pulse->property("pulse").toInt(), 1);
        pictures(QStringLiteral("first-note-face-") + (reduce ? "still" : "pulse"));
    }

    void aSeenFirstNoteDoesNotPulse()
    {
        QVERIFY(open(QStringLiteral("g-launch")));
        QTRY_VERIFY(harness->item(QStringLiteral("goalTitle"))->isVisible());
        QQuickItem *pulse = harness->item(QStringLiteral("goalFacePulse"));
        // The seeded helper's note counts as shown, so the pulse is not even armed; settling then
        // confirms that no late one comes.
        QVERIFY(!pulse->property("active").toBool());
        settle();
        QCOMPARE(pulse->property("pulse").toInt(), 0);
    }

    void aGoalMomentGlowsOnTheFaceOnce_data() { reduceMotionData(); }
    void aGoalMomentGlowsOnTheFaceOnce()
    {
        QFETCH(bool, reduce);
        QVERIFY(open(QStringLiteral("g-launch")));
        calm()->setReduceMotion(reduce);
        QTRY_VERIFY(harness->item(QStringLiteral("goalTitle"))->isVisible());
        QQuickItem *moment = harness->item(QStringLiteral("goalFaceMoment"));
        QCOMPARE(moment->property("goalId").toString(), QStringLiteral("g-launch"));
        model().setMoment(GoalMoment(GoalMoment::Kind::halfway, QStringLiteral("g-10k")));
        // A moment for another goal must leave this face alone. The count is read without waiting,
        // as is the one after the matching moment, so the item has to react within setMoment().
        QCOMPARE(moment->property("glowCount").toInt(), 0);
        model().setMoment(GoalMoment(GoalMoment::Kind::halfway, QStringLiteral("g-launch")));
        QCOMPARE(moment->property("glowCount").toInt(), 1);
        // Read at once, while the glow is still running. With reduce motion the moment is counted
        // but never glows.
        QCOMPARE(moment->property("glowing").toBool(), !reduce);
        if (!reduce)
            pictures(QStringLiteral("goal-moment-glow"));
        QTRY_VERIFY(!moment->property("glowing").toBool());
        QCOMPARE(moment->property("glowCount").toInt(), 1);
    }

    void theProgressLineRollsWhenAStepIsDone_data() { reduceMotionData(); }
    void theProgressLineRollsWhenAStepIsDone()
    {
        QFETCH(bool, reduce);
        QVERIFY(open(QStringLiteral("g-10k")));
        calm()->setReduceMotion(reduce);
        QTRY_COMPARE(text(QStringLiteral("topHeadline")), QStringLiteral("Tempo run, 5 km at 5:20 per km"));
        QQuickItem *line = harness->item(QStringLiteral("goalProgressLine"));
        // Kept to notice the change, since the new wording itself is not what is tested.
        const QString before = line->property("text").toString();
        // Opening the page does not roll the count it opened with.
        QCOMPARE(line->property("rolls").toInt(), 0);
        QVERIFY(tap(QStringLiteral("topDone")));
        for (int i = 0; i < 10 && line->property("text").toString() == before; ++i) {
            QTest::qWait(100);
            f->clock->advance(0.7);
        }
        // The loop above advances the clock on every round, whether or not anything sleeps, up to
        // 10 × 0.7 = 7 s; this allows for an answer that arrives after it.
        QTRY_VERIFY(line->property("text").toString() != before);
        if (reduce) {
            QCOMPARE(line->property("rolls").toInt(), 0);
            QCOMPARE(line->property("roll").toReal(), 0.0);
        } else {
            QVERIFY(line->property("rolls").toInt() >= 1);
            // A roll of 0 is the line at rest, so this waits for the movement to end.
            QTRY_COMPARE(line->property("roll").toReal(), 0.0);
        }
    }

    void theWholePlanFoldsOpenAndShut_data() { reduceMotionData(); }
    void theWholePlanFoldsOpenAndShut()
    {
        QFETCH(bool, reduce);
        QVERIFY(open(QStringLiteral("g-launch")));
        calm()->setReduceMotion(reduce);
        QTRY_VERIFY(harness->item(QStringLiteral("wholePlanToggle")));
        QQuickItem *fold = harness->item(QStringLiteral("wholePlanFold"));
        QVERIFY(!fold->isVisible());
        QVERIFY(tap(QStringLiteral("wholePlanToggle")));
        // Openness runs from 0, shut, to 1, open. Right after the tap it must already be 1 with
        // reduce motion, and still be on its way otherwise, so nothing may wait between the tap
        // and this check.
        if (reduce)
            QCOMPARE(fold->property("openness").toReal(), 1.0);
        else
            QVERIFY(fold->property("openness").toReal() < 1.0);
        QTRY_COMPARE(fold->property("openness").toReal(), 1.0);
        QVERIFY(fold->isVisible());
        // Being visible is not enough: the open fold must also take up real height on the page.
        QVERIFY(fold->height() > 40);
        QCOMPARE(text(QStringLiteral("wholePlanToggle")), QStringLiteral("Hide the whole plan"));
        pictures(QStringLiteral("whole-plan-open"));
        QVERIFY(tap(QStringLiteral("wholePlanToggle")));
        // With reduce motion the fold is gone at once; the retrying check after it gives the
        // moving row time to close.
        if (reduce)
            QVERIFY(!fold->isVisible());
        QTRY_VERIFY(!fold->isVisible());
        QCOMPARE(text(QStringLiteral("wholePlanToggle")), QStringLiteral("See the whole plan"));
    }
};

VEZARU_TEST_GUI_MAIN(TestGoalMotion)
#include "tst_goalmotion.moc"
