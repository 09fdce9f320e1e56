/*
 * Checks how goal JSON becomes Plan, Goal, GoalTask and GoalProgress values, and how much bad
 * input it puts up with. An optional field of the wrong type falls back to a default or stays
 * unset, while a plan without a text id is rejected as a whole. One test decodes a recorded reply
 * from a fixture; others use small literals for one rule at a time. The last tests work out
 * progress again from new step counts and check that equal content gives equal values and equal
 * hashes.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "goals/GoalsPayload.h"

#include <QTest>

class TestGoalPayloads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordedReply()
    {
        const auto payload = decodeFixture<GoalsPayload>(QStringLiteral("goals.json"));
        QStringList ids;
        for (const Plan &p : payload.goals)
            ids << p.id;
        // The fixture's tests below pick plans by position, so this order is checked first.
        QCOMPARE(ids, (QStringList{"g-wedding", "g-savings", "g-paused", "g-bare"}));

        const Plan &wedding = payload.goals.at(0);
        QCOMPARE(wedding.rev, 14);
        QCOMPARE(wedding.goal.displayName(), QStringLiteral("Wedding"));
        QCOMPARE(wedding.goal.note, QStringLiteral("Keep it under budget"));
        QVERIFY(wedding.isLive());
        QCOMPARE(wedding.tasks.size(), 3); // no id and a bare string are dropped
        const GoalTask &booked = wedding.tasks.at(0);
        QVERIFY(!booked.isOpen());
        QCOMPARE(booked.estimate, 45);
        QCOMPARE(booked.doneAt, QStringLiteral("2025-03-01T18:20:00Z"));
        const GoalTask &deposit = wedding.tasks.at(1);
        QVERIFY(deposit.isOpen());
        QCOMPARE(deposit.estimate, 2);
        QCOMPARE(deposit.assignee, (Assignee{"Dana", "dana@example.org"}));
        const GoalTask &third = wedding.tasks.at(2);
        QCOMPARE(third.title, QStringLiteral("3"));
        QVERIFY(third.isOpen()); // null status is open
        QCOMPARE(third.estimate, std::nullopt); // text is never a number
        QCOMPARE(third.assignee, std::nullopt);
        QCOMPARE(third.waitingSince, QStringLiteral("2025-03-02"));
        QVERIFY(wedding.progress);
        QCOMPARE(wedding.progress->state, QStringLiteral("open"));
        QCOMPARE(wedding.progress->fraction, 0.33);
        QCOMPARE(wedding.progress->segments, 3);

        const Plan &savings = payload.goals.at(1);
        QCOMPARE(savings.rev, 0); // "4" is text
        // A done goal is neither paused nor live; the three answers are checked together so they
        // cannot overlap.
        QVERIFY(savings.goal.isDone());
        QVERIFY(!savings.goal.isPaused());
        QVERIFY(!savings.isLive());
        QCOMPARE(savings.goal.closed->engraving, QStringLiteral("Rode it home"));
        QVERIFY(savings.tasks.isEmpty());
        QVERIFY(!savings.progress);

        const Plan &paused = payload.goals.at(2);
        QVERIFY(paused.goal.isPaused());
        QCOMPARE(paused.progress->measure, QStringLiteral("money"));
        QCOMPARE(paused.progress->money, (GoalProgress::Money{300, 1200, "USD"}));
        QCOMPARE(paused.progress->grew, (GoalProgress::Grew{2, "2025-02-20"}));
        // Progress measured in money still carries its step counts.
        QCOMPARE(paused.progress->stepCounts(), (std::pair<qint64, qint64>{2, 5}));

        const Plan &bare = payload.goals.at(3);
        // A plan with nothing readable for its goal gets a default Goal, whose state is active,
        // and so it counts as live.
        QCOMPARE(bare.goal, Goal{});
        QCOMPARE(bare.goal.state, QStringLiteral("active"));
        QVERIFY(bare.isLive());
    }

    void goalStates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("live");
        // Neither a closed object with nothing in it nor an archived state alone says how the goal
        // ended, so it is not done, not paused and not live.
        QTest::newRow("closed empty") << QByteArray(R"({"state":"archived","closed":{}})") << false << false << false;
        QTest::newRow("archived without closed") << QByteArray(R"({"state":"archived"})") << false << false << false;
        // The state is not given and defaults to active, which outweighs the closing reason: the
        // goal is live and not done.
        QTest::newRow("done but active") << QByteArray(R"({"closed":{"why":"done"}})") << false << false << true;
        // A closed value of the wrong type is dropped without failing the goal, and the archived
        // state is still read.
        QTest::newRow("closed unreadable")
            << QByteArray(R"({"state":"archived","closed":"done"})") << false << false << false;
        QTest::newRow("state null") << QByteArray(R"({"state":null})") << false << false << true;
    }
    void goalStates()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, done);
        QFETCH(bool, paused);
        QFETCH(bool, live);
        const auto goal = decodeJson<Goal>(json);
        QVERIFY(goal);
        QCOMPARE(goal->isDone(), done);
        QCOMPARE(goal->isPaused(), paused);
        // Being live is asked of the plan, so the goal is placed in an otherwise default one.
        Plan plan;
        plan.goal = *goal;
        QCOMPARE(plan.isLive(), live);
    }

    void displayName()
    {
        Goal goal;
        goal.title = QStringLiteral("T");
        QCOMPARE(goal.displayName(), QStringLiteral("T"));
        // A single space is enough to win over the title: the short name is not trimmed before the
        // choice is made.
        goal.shortName = QStringLiteral(" ");
        QCOMPARE(goal.displayName(), QStringLiteral(" "));
    }

    void planFields()
    {
        // The id is the one field a plan cannot do without. A number in its place is not turned
        // into text, so the second decode fails too.
        QVERIFY(!decodeJson<Plan>(R"({"rev":1})"));
        QVERIFY(!decodeJson<Plan>(R"({"id":7})"));
        // Damage elsewhere is absorbed: 2.9 is cut to 2, a null goal becomes the default goal, and
        // a list where progress should be leaves it unset.
        const auto plan = decodeJson<Plan>(R"({"id":"p","rev":2.9,"goal":null,"tasks":[{"id":"t"}],"progress":[]})");
        QCOMPARE(plan->rev, 2);
        QCOMPARE(plan->goal, Goal{});
        QCOMPARE(plan->tasks.size(), 1);
        QVERIFY(!plan->progress);
    }

    void taskEstimate_data()
    {
        QTest::addColumn<QByteArray>("json");
        // An invalid QVariant stands for no estimate, so one column can express both a number and
        // its absence.
        QTest::addColumn<QVariant>("estimate");
        QTest::newRow("whole") << QByteArray(R"({"id":"t","estimate":30})") << QVariant(qint64(30));
        // The fraction is cut off, not rounded: 2.7 gives 2.
        QTest::newRow("fraction") << QByteArray(R"({"id":"t","estimate":2.7})") << QVariant(qint64(2));
        QTest::newRow("text") << QByteArray(R"({"id":"t","estimate":"2"})") << QVariant();
        QTest::newRow("missing") << QByteArray(R"({"id":"t"})") << QVariant();
        // true is not taken as 1.
        QTest::newRow("boolean") << QByteArray(R"({"id":"t","estimate":true})") << QVariant();
    }
    void taskEstimate()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, estimate);
        const auto task = decodeJson<GoalTask>(json);
        // Compared before the value is read, so a row that expects no estimate fails here if one
        // turns up.
        QCOMPARE(task->estimate.has_value(), estimate.isValid());
        if (task->estimate)
            QCOMPARE(*task->estimate, estimate.toLongLong());
    }

    void progress_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("segments");
        // A fraction given in the JSON is held between 0 and 1. Segments are not given, so they
        // follow the total of 4.
        QTest::newRow("fraction held at 1") << QByteArray(R"({"fraction":1.7,"total":4})") << 1.0 << "steps"
                                            << "none" << qint64(4);
        QTest::newRow("fraction held at 0") << QByteArray(R"({"fraction":-0.5})") << 0.0 << "steps"
                                            << "none" << qint64(0);
        // Without a given fraction it is worked out as done over total, and that result is not
        // held: 3 / 2 stays 1.5.
        QTest::newRow("computed not held") << QByteArray(R"({"done":3,"total":2})") << 1.5 << "steps"
                                           << "none" << qint64(2);
        // A total of zero gives a fraction of 0 instead of a division by zero.
        QTest::newRow("no total") << QByteArray(R"({"done":3,"total":0})") << 0.0 << "steps"
                                  << "none" << qint64(0);
        // The text "0.9" is ignored, so the counts decide: 1 / 4 is 0.25.
        QTest::newRow("fraction as text computed")
            << QByteArray(R"({"done":1,"total":4,"fraction":"0.9"})") << 0.25 << "steps"
            << "none" << qint64(4);
        // The measure is matched with its case, so this spelling falls back to steps.
        QTest::newRow("Money capitalised") << QByteArray(R"({"measure":"Money"})") << 0.0 << "steps"
                                           << "none" << qint64(0);
        // A state that is not recognised becomes none.
        QTest::newRow("closed state") << QByteArray(R"({"state":"closed"})") << 0.0 << "steps"
                                      << "none" << qint64(0);
        QTest::newRow("met kept") << QByteArray(R"({"state":"met","measure":"money"})") << 0.0 << "money"
                                  << "met" << qint64(0);
        // Segments given in the JSON win over the total of 5.
        QTest::newRow("segments given") << QByteArray(R"({"total":5,"segments":6})") << 0.0 << "steps"
                                        << "none" << qint64(6);
    }
    void progress()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, fraction);
        QFETCH(QString, measure);
        QFETCH(QString, state);
        QFETCH(qint64, segments);
        const auto p = decodeJson<GoalProgress>(json);
        QVERIFY(p);
        QCOMPARE(p->fraction, fraction);
        QCOMPARE(p->measure, measure);
        QCOMPARE(p->state, state);
        QCOMPARE(p->segments, segments);
    }

    void progressParts()
    {
        const auto p = decodeJson<GoalProgress>(R"({"done":2,"total":5,"money":{"logged":3.5},"grew":"x"})");
        // With no steps object, the step counts are taken from done and total.
        QCOMPARE(p->steps, (GoalProgress::Steps{2, 5}));
        // 3.5 is cut to 3, the absent target becomes 0, and the currency defaults to USD.
        QCOMPARE(p->money, (GoalProgress::Money{3, 0, "USD"}));
        QVERIFY(!p->grew);
        const auto given = decodeJson<GoalProgress>(R"({"done":2,"total":5,"steps":{"done":1}})");
        // Once a steps object is there it is used alone: its absent total becomes 0 and is not
        // filled in from the outer 5.
        QCOMPARE(given->steps, (GoalProgress::Steps{1, 0}));
        // A top-level value that is not an object fails the whole decode.
        QVERIFY(!decodeJson<GoalProgress>("3"));
    }

    void adjust()
    {
        auto open = GoalProgress::fromCounts(1, 3);
        open.state = QStringLiteral("open");
        const GoalProgress moved = open.adjusted(2, 4);
        QCOMPARE(moved.done, 2);
        // While the state is open, the total is one more than the number of steps: 4 + 1 = 5, so
        // the fraction is 2 / 5 = 0.4. steps keeps the plain counts.
        QCOMPARE(moved.total, 5);
        QCOMPARE(moved.segments, 5);
        QCOMPARE(moved.fraction, 0.4);
        QCOMPARE(moved.steps, (GoalProgress::Steps{2, 4}));

        const GoalProgress none = GoalProgress::fromCounts(0, 0).adjusted(1, 2);
        // Here the state is not open and nothing is added: the total is 2 and the fraction 1 / 2.
        QCOMPARE(none.total, 2);
        QCOMPARE(none.fraction, 0.5);

        auto met = open;
        met.state = QStringLiteral("met");
        // Progress that is already met, or is measured in money, does not follow the step counts
        // and comes back unchanged.
        QCOMPARE(met.adjusted(2, 4), met);
        auto money = open;
        money.measure = QStringLiteral("money");
        QCOMPARE(money.adjusted(2, 4), money);
    }

    void progressEqualityAndHash()
    {
        const auto a = decodeJson<GoalProgress>(R"({"done":1,"total":2,"money":{"target":5}})");
        // The same content with its keys in another order and 5.0 for 5. Both must compare equal,
        // and equal values must hash alike under the same seed.
        const auto b = decodeJson<GoalProgress>(R"({"money":{"target":5.0},"total":2,"done":1})");
        QCOMPARE(*a, *b);
        QCOMPARE(qHash(*a, 9), qHash(*b, 9));
        QVERIFY(!(*a == *decodeJson<GoalProgress>(R"({"done":1,"total":2})")));
        // make takes the total before the done count, so this is 1 of 4, and segments follow the
        // total.
        QCOMPARE(GoalProgress::make("steps", "open", 4, 1, 0.25, {1, 3}, std::nullopt, std::nullopt).segments, 4);
    }

    void planEqualityAndHash()
    {
        const auto a
            = decodeJson<Plan>(R"({"id":"p","tasks":[{"id":"t","assignee":{"name":"A"}}],"progress":{"done":1}})");
        const auto b
            = decodeJson<Plan>(R"({"progress":{"done":1.0},"tasks":[{"assignee":{"name":"A"},"id":"t"}],"id":"p"})");
        QCOMPARE(*a, *b);
        QCOMPARE(qHash(*a), qHash(*b));
        // Only the assignee inside the task differs, so equality has to reach down into the tasks.
        const auto c = decodeJson<Plan>(R"({"id":"p","tasks":[{"id":"t"}],"progress":{"done":1}})");
        QVERIFY(!(*a == *c));
    }
};

VEZARU_TEST_MAIN(TestGoalPayloads)
#include "tst_goalpayloads.moc"
