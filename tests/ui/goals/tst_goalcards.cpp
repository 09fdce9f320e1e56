#include "GoalPageViewTest.h"
#include "TestMain.h"

// A goal page's cards that answer the service: the outcome question and the
// guard card's budget.
class TestGoalCards : public GoalPageViewTest
{
    Q_OBJECT

    // The steps listed under "Coming up" and "Also late" now.
    QStringList comingRows()
    {
        QStringList rows;
        for (QQuickItem *item : shownItems(qobject_cast<QQuickItem *>(harness->root())))
            if (item->objectName().startsWith(QLatin1String("comingRow_")))
                rows.append(item->objectName());
        return rows;
    }
    // Every item shown under `root`, by the items' own tree.
    static QList<QQuickItem *> shownItems(QQuickItem *root)
    {
        QList<QQuickItem *> out;
        if (!root->isVisible())
            return out;
        out.append(root);
        for (QQuickItem *child : root->childItems())
            out.append(shownItems(child));
        return out;
    }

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
        f->model->crew()->mutate([&](HomePayload &payload) {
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

    // "No, for now" on the helper's no: the card then says the ring stops and
    // the open steps left the list, and so they did: none is coming up, and
    // the card's own "Ask again" is the only one on the page.
    void noForNowTakesTheOpenStepsOffTheList()
    {
        f->model->crew()->mutate([&](HomePayload &payload) {
            for (HomeGoal &goal : payload.goals)
                if (goal.id == u"g-10k")
                    goal.top = GoalTop::outcome(QStringLiteral("missed"), QStringLiteral("The trial run was 58 minutes."), false);
        });
        QVERIFY(open(QStringLiteral("g-10k")));
        QTRY_VERIFY(harness->item(QStringLiteral("outcomeMain"))->isVisible());
        QTRY_VERIFY(!comingRows().isEmpty());
        QVERIFY(tap(QStringLiteral("outcomeMain")));
        QTRY_VERIFY(harness->item(QStringLiteral("outcomeAskAgain"))
                    && harness->item(QStringLiteral("outcomeAskAgain"))->isVisible());
        QTRY_VERIFY2(comingRows().isEmpty(), qPrintable(comingRows().join(u' ')));
        settle();
        QStringList asks;
        for (QQuickItem *item : shownItems(qobject_cast<QQuickItem *>(harness->root())))
            if (item->property("text").toString() == u"Ask again" && item->inherits("QQuickAbstractButton"))
                asks.append(item->objectName());
        QCOMPARE(asks, QStringList{QStringLiteral("outcomeAskAgain")});
        pictures(QStringLiteral("outcome-answered-no"));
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
