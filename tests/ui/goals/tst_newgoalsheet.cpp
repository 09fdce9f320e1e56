#include "GoalSheetsHostTest.h"
#include "TestMain.h"

// The new-goal sheet against the stand-in: words, Start, meeting the helper,
// another draw, the keep, closing mid-keep and the goal cap.
class TestNewGoalSheet : public GoalSheetsHostTest
{
    Q_OBJECT

    // Opens the sheet, starts a goal and waits until the helper's words show.
    void startGoal(const QString &words)
    {
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        QVERIFY(!harness->item(QStringLiteral("newGoalStart"))->isEnabled());
        harness->item(QStringLiteral("newGoalWords"))->setProperty("text", words);
        QTRY_VERIFY(harness->item(QStringLiteral("newGoalStart"))->isEnabled());
        QVERIFY(tap(QStringLiteral("newGoalStart")));
        QTRY_VERIFY(visible(QStringLiteral("meetView")));
        QTRY_COMPARE(harness->item(QStringLiteral("meetWords"))->opacity(), 1.0);
    }

    // The goal whose page the route opened first, or nothing.
    QString openedGoal()
    {
        const QList<GoalRoute> &route = model().route();
        return !route.isEmpty() && route.first().kind() == GoalRoute::Case::goal ? route.first().id() : QString();
    }

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    void createDrawAnotherAndKeep()
    {
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        QCOMPARE(harness->property(QStringLiteral("newGoalSheet"), "title").toString(),
                 QStringLiteral("Give Juniper a new goal"));
        pictures(QStringLiteral("newgoal-compose"));
        startGoal(QStringLiteral("Host the harvest ball for 200 guests"));
        QCOMPARE(text(QStringLiteral("meetTitle")), QStringLiteral("Meet Wren."));
        QCOMPARE(text(QStringLiteral("meetKeep")), QStringLiteral("Keep Wren"));
        QTRY_VERIFY(harness->item(QStringLiteral("meetFace")));
        pictures(QStringLiteral("newgoal-meet"));

        QVERIFY(tap(QStringLiteral("meetAnother")));
        QTRY_COMPARE(text(QStringLiteral("meetTitle")), QStringLiteral("Meet Otto."));
        QCOMPARE(text(QStringLiteral("meetKeep")), QStringLiteral("Keep Otto"));
        QCOMPARE(harness->property(QStringLiteral("meetFace"), "name").toString(), QStringLiteral("Otto"));
        pictures(QStringLiteral("newgoal-another"));

        QVERIFY(tap(QStringLiteral("meetKeep")));
        QTRY_VERIFY(!model().sheet());
        QTRY_VERIFY(!harness->item(QStringLiteral("newGoalSheet")));
        const QString opened = openedGoal();
        QVERIFY(!opened.isEmpty());
        // The kept helper is the one the person saw last.
        QTRY_COMPARE(model().crewGoal(opened).value_or(CrewGoal()).helper.name, QStringLiteral("Otto"));
    }

    void closeWhileKeeping()
    {
        startGoal(QStringLiteral("Paint the shed before winter"));
        QVERIFY(tap(QStringLiteral("meetKeep")));
        QVERIFY(!harness->item(QStringLiteral("meetKeep"))->isEnabled());
        QVERIFY(!harness->item(QStringLiteral("meetAnother"))->isEnabled());
        // Closed at once, while the keep is still on its way (the stand-in
        // answers within a few turns of the event loop).
        QVERIFY(tap(QStringLiteral("sheetClose")));
        QTRY_VERIFY(!harness->item(QStringLiteral("newGoalSheet")));
        // The keep still lands: the goal opens, and nothing is thrown away.
        QTRY_VERIFY(!openedGoal().isEmpty());
        QTRY_VERIFY(model().crewGoal(openedGoal()));
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-helper")), 1);
    }

    void closeOnTheMeetingThrowsTheGoalAway()
    {
        startGoal(QStringLiteral("Learn to juggle three balls"));
        QVERIFY(tap(QStringLiteral("sheetClose")));
        QTRY_COMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-helper")), 1);
        const QJsonArray goals = f->server->state().payload(QStringLiteral("crew")).value("goals").toArray();
        QCOMPARE(goals.size(), 3);
        QVERIFY(model().route().isEmpty());
    }

    void goalCapReached()
    {
        QJsonObject &crew = f->server->state().payload(QStringLiteral("crew"));
        QJsonObject counts = crew.value("counts").toObject();
        counts.insert("max", 3);
        crew.insert("counts", counts);
        awaitTask(model().refresh());
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalFull")));
        QVERIFY(!visible(QStringLiteral("newGoalCompose")));
        QCOMPARE(text(QStringLiteral("sheetClose")), QStringLiteral("Close"));
        QVERIFY(text(QStringLiteral("newGoalFullText")).startsWith(QStringLiteral("You have 3 goals")));
        pictures(QStringLiteral("newgoal-full"));
        QVERIFY(tap(QStringLiteral("newGoalFullClose")));
        QTRY_VERIFY(!model().sheet());
    }

    void refusedStartKeepsTheWords()
    {
        QVERIFY(openHost());
        model().openNewGoal();
        QTRY_VERIFY(visible(QStringLiteral("newGoalCompose")));
        // The stand-in wants more than two letters.
        harness->item(QStringLiteral("newGoalWords"))->setProperty("text", QStringLiteral("ab"));
        QTRY_VERIFY(harness->item(QStringLiteral("newGoalStart"))->isEnabled());
        QVERIFY(tap(QStringLiteral("newGoalStart")));
        QTRY_VERIFY(visible(QStringLiteral("newGoalError")));
        QCOMPARE(text(QStringLiteral("newGoalError")), QStringLiteral("Say a little more about what you want done."));
        QCOMPARE(text(QStringLiteral("newGoalWords")), QStringLiteral("ab"));
        // No dictation here: the button says so instead of doing nothing.
        QVERIFY(tap(QStringLiteral("newGoalVoice")));
        QTRY_VERIFY(visible(QStringLiteral("newGoalVoiceError")));
        pictures(QStringLiteral("newgoal-refused"));
    }
};

VEZARU_TEST_GUI_MAIN(TestNewGoalSheet)
#include "tst_newgoalsheet.moc"
