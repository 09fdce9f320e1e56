#include "GoalPageViewTest.h"
#include "TestMain.h"

// A goal page's cards that answer the service: the outcome question and the
// guard card's budget.
class TestGoalCards : public GoalPageViewTest
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpPage(); }
    void cleanup() { tearDownPage(); }

    void outcomeCards_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("reached");
        QTest::newRow("yes suggested") << "met" << false;
        QTest::newRow("amount in") << "met" << true;
        QTest::newRow("no suggested") << "missed" << false;
    }
    void outcomeCards()
    {
        QFETCH(QString, state);
        QFETCH(bool, reached);
        f->model->crew()->mutate([&](CrewPayload &payload) {
            payload.goals[1].top
                = GoalTop::outcome(state, QStringLiteral("The pot reads £3,000 since Friday."), reached);
        });
        QVERIFY(open(QStringLiteral("g-lisbon")));
        QTRY_VERIFY(harness->item(QStringLiteral("outcomeMain"))->isVisible());
        QCOMPARE(harness->item(QStringLiteral("outcomeNotYet"))->isVisible(), !reached);
        pictures(QStringLiteral("outcome-%1-%2").arg(state, reached ? "reached" : "suggested"));
        if (state == u"met") {
            QVERIFY(tap(QStringLiteral("outcomeMain")));
            QTRY_VERIFY(harness->item(QStringLiteral("goalFinishSheet")));
            pictures(QStringLiteral("finish-sheet"));
        } else {
            QVERIFY(tap(QStringLiteral("outcomeNotYet")));
            QTRY_COMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-outcome")), 1);
        }
    }

    void raiseTheBudget()
    {
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_VERIFY(harness->item(QStringLiteral("guardRaise"))->isVisible());
        pictures(QStringLiteral("guard-paused"));
        QVERIFY(tap(QStringLiteral("guardRaise")));
        QTRY_VERIFY(!harness->item(QStringLiteral("guardBudget"))->isVisible());
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/goal-guard")), 1);
    }
};

VEZARU_TEST_GUI_MAIN(TestGoalCards)
#include "tst_goalcards.moc"
