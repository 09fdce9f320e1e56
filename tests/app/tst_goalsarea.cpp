/*
 * Checks the two lists that GoalsArea offers to the goal screens, the plans and the steps of the
 * chosen goal, and how a newly added step reaches them. Each test signs in on a fresh fixture
 * while model testers watch both lists for broken change signals. setGoalId() decides what the
 * step list holds, and addStep() reports its result through stepAdded after the home payload was
 * read again.
 */
#include "AppModelFixture.h"
#include "StandinWire.h"
#include "TestMain.h"
#include "app/goals/GoalsArea.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The goals as the goal screens see them: every plan, the steps of the goal
// on screen, and adding a step from the view.
class TestGoalsArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppModelFixture> f;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    AppModel &model() { return *f->model; }
    GoalsArea &area() { return *f->model->goalsArea(); }
    // A missing entry becomes 0, false or an empty string on conversion, so the tests compare
    // against values that differ from these where they can.
    static QVariant role(KeyedListModel &list, const QString &key, const char *name)
    {
        return list.get(list.indexOf(key)).value(QString::fromLatin1(name));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppModelFixture>();
        // The testers are attached before sign-in, so the first filling of the empty lists is
        // checked as well. The casts give both pointers one type, which the braced list needs.
        for (QAbstractItemModel *list :
             {static_cast<QAbstractItemModel *>(area().plans()), static_cast<QAbstractItemModel *>(area().steps())})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::QtTest));
        f->signIn();
    }
    void cleanup()
    {
        // The testers go before the fixture because they watch lists that belong to its model.
        testers.clear();
        f.reset();
    }

    void thePlansShowEveryGoal_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("steps");
        QTest::newRow("active") << "g-launch" << true << 6;
        QTest::newRow("archived") << "g-spanish" << false << 4;
    }
    void thePlansShowEveryGoal()
    {
        QFETCH(QString, goal);
        QFETCH(bool, live);
        QFETCH(int, steps);
        // The total takes in archived goals as well; the "live" role tells them from active ones.
        QCOMPARE(area().plans()->count(), 4);
        QCOMPARE(role(*area().plans(), goal, "live").toBool(), live);
        QCOMPARE(role(*area().plans(), goal, "stepCount").toInt(), steps);
        QVERIFY(!role(*area().plans(), goal, "title").toString().isEmpty());
    }

    void theStepsFollowTheGoalOnScreen()
    {
        QCOMPARE(area().steps()->count(), 0);
        area().setGoalId(QStringLiteral("g-launch"));
        QCOMPARE(area().steps()->count(), 6);
        QCOMPARE(area().steps()->get(0).value(QStringLiteral("taskId")).toString(), QStringLiteral("t-freeze"));
        // The same list object is refilled for the other goal, so no step of the first may remain.
        area().setGoalId(QStringLiteral("g-10k"));
        QCOMPARE(area().steps()->count(), 5);
        QCOMPARE(area().steps()->indexOf(QStringLiteral("t-freeze")), -1);
    }

    void anAddedStepJoinsTheListAsOneRow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("problem");
        QTest::newRow("added") << "Book the venue"
                               << "";
        QTest::newRow("no words") << "  "
                                  << "Give the task a few words first.";
        QTest::newRow("too long for the service") << QString(201, u'a') << "Give the step a short title.";
    }
    void anAddedStepJoinsTheListAsOneRow()
    {
        QFETCH(QString, title);
        QFETCH(QString, problem);
        area().setGoalId(QStringLiteral("g-launch"));
        // Logs the list's signals in order. A single insert proves that the new row was added in
        // place; a reset or a removal would make an attached view rebuild rows it already shows.
        QStringList seen;
        connect(area().steps(), &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first, int last) {
            seen << QStringLiteral("insert %1-%2").arg(first).arg(last);
        });
        connect(area().steps(), &QAbstractItemModel::rowsRemoved, this, [&] { seen << QStringLiteral("remove"); });
        connect(area().steps(), &QAbstractItemModel::modelReset, this, [&] { seen << QStringLiteral("reset"); });
        // The home payload changes on the service's side: an added step reads it again.
        f->server->state().payload(QStringLiteral("crew")).insert("today", QStringLiteral("2031-01-06"));
        // Signing in has already read this address, so only the difference from here on says
        // anything about the added step.
        const int crewReads = countRequests(*f->server, QStringLiteral("/api/dash/crew"), "GET");
        // The spy must exist before addStep(), since a refusal can emit the signal inside that
        // call.
        QSignalSpy added(&area(), &GoalsArea::stepAdded);
        area().addStep(QStringLiteral("g-launch"), title, QString());
        // A refusal made without the service answers at once; a send is busy until it ends.
        if (added.isEmpty()) {
            QVERIFY(area().busy());
            QVERIFY(added.wait());
        }
        QVERIFY(!area().busy());
        // The signal's second argument tells whether the step was added, so it has to agree with
        // an empty problem text.
        QCOMPARE(added.first().at(1).toBool(), problem.isEmpty());
        QCOMPARE(area().problem(), problem);
        // Read again and in the store before the sheet hears of it; never after a refusal.
        QCOMPARE(countRequests(*f->server, QStringLiteral("/api/dash/crew"), "GET") - crewReads,
                 problem.isEmpty() ? 1 : 0);
        // The date planted on the server works as a marker: it can reach the store only through a
        // new read of the payload.
        QCOMPARE(model().crew()->value()->today == u"2031-01-06", problem.isEmpty());
        if (problem.isEmpty()) {
            QCOMPARE(seen.size(), 1);
            QVERIFY(seen.first().startsWith(QLatin1String("insert ")));
            QCOMPARE(area().steps()->count(), 7);
        } else {
            QCOMPARE(seen, QStringList());
        }
    }

    // The lists are emptied and refilled, never replaced, so a view bound to them stays valid
    // across sessions. The chosen goal is kept too: the six steps return without another
    // setGoalId().
    void signOutEmptiesTheListsAndTheNextSessionFillsTheSameOnes()
    {
        area().setGoalId(QStringLiteral("g-launch"));
        GoalPlansListModel *plans = area().plans();
        QVERIFY(!awaitTask(model().signOut(false)));
        QCOMPARE(plans->count(), 0);
        QCOMPARE(area().steps()->count(), 0);
        f->signIn();
        QCOMPARE(area().plans(), plans);
        QCOMPARE(plans->count(), 4);
        QCOMPARE(area().steps()->count(), 6);
    }
};

VEZARU_TEST_MAIN(TestGoalsArea)
#include "tst_goalsarea.moc"
