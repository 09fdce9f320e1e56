// The stand-in's home read with its away summary, and its goal writes.
#include "ChiefCardItems.h"
#include "StandinHarness.h"
#include "TestMain.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

namespace {

// Linear search that returns the first object whose string under key equals id. An entry without
// that key reads as an empty string and is passed over for a non-empty id. When nothing matches
// the result is an empty object, so callers test with isEmpty(), and a field read from it gives a
// default such as 0, false or "".
QJsonObject objectIn(const QJsonArray &list, const QString &id, const QString &key = QStringLiteral("id"))
{
    for (const QJsonValue &value : list)
        if (value.toObject().value(key).toString() == id)
            return value.toObject();
    return {};
}

} // namespace

// Each test writes through the HTTP routes with post() or h->send(), then checks the effect either
// in another answer or directly in the harness state. Expected values are mostly taken from a read
// made before the write, so the order read, write, read again matters inside each test.
class TestGoalRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinHarness> h;

    // Leaves the last argument of send() at its default; writesNeedASeat passes false there and
    // gets a 401, so it cannot go through this helper.
    WireAnswer post(const QString &path, const QByteArray &body) { return h->send("POST", path, body); }

    // Takes the goal as the home payload lists it, read from the state without a request. The
    // payload is fetched anew at each call, so a call after a write shows its result; a kept copy
    // would not.
    QJsonObject crewGoal(const QString &id)
    {
        const QJsonObject crew = h->state().servedPayload(QStringLiteral("crew"));
        return objectIn(crew.value(QLatin1String("goals")).toArray(), id);
    }
    // Takes the same goal from the "goals" payload, which holds the full "tasks" array. Tests
    // compare its "rev" and "progress" with those of crewGoal() to show that a write reached both
    // payloads.
    QJsonObject plan(const QString &id)
    {
        const QJsonObject goals = h->state().servedPayload(QStringLiteral("goals"));
        return objectIn(goals.value(QLatin1String("goals")).toArray(), id);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. Every row
    // therefore starts from a newly built harness, which is why fixed numbers such as a progress
    // of 2 done hold whatever ran earlier.
    void init()
    {
        // The time is fixed because the tests use literal dates: 08:00 UTC on 15 July is 09:00 in
        // London, on the same calendar day. Changing it shifts what counts as today, late or
        // expired.
        h = std::make_unique<StandinHarness>(QDateTime(QDate(2025, 7, 15), QTime(8, 0), Qt::UTC),
                                             QTimeZone("Europe/London"));
    }
    // Qt Test also calls this after a failed check, so the harness is gone before the next init()
    // builds another.
    void cleanup() { h.reset(); }

    void homeReadWithoutSinceHasNoAway()
    {
        const WireAnswer answer = h->send("GET", QStringLiteral("/api/dash/crew"));
        QCOMPARE(answer.status, 200);
        const QJsonObject chief = answer.data().value(QLatin1String("chief")).toObject();
        // Tests for the key itself, so that an empty "away" object would fail too; reading the
        // value would not tell the two apart.
        QVERIFY(!chief.contains(QLatin1String("away")));
        QVERIFY(!chief.value(QLatin1String("items")).toArray().isEmpty());
        const QJsonObject guard = objectIn(answer.data().value(QLatin1String("goals")).toArray(), "g-launch")
                                      .value(QLatin1String("guard"))
                                      .toObject();
        // Hand-offs are identified by "hid" rather than "id", hence the third argument. If the
        // hand-off were absent, toBool() on the missing value would give false and the comparison
        // would fail, so this also proves that it is listed.
        QCOMPARE(objectIn(guard.value(QLatin1String("handoffs")).toArray(), "h-4c1e9a", "hid")
                     .value(QLatin1String("canApprove"))
                     .toBool(),
                 true);
    }

    void homeReadSinceAVisitCarriesTheAwaySummary()
    {
        // Two days back: the draft that expired 30 h ago counts, the one 50 h ago does not.
        const WireAnswer answer = h->send("GET", QStringLiteral("/api/dash/crew?since=2025-07-13T08:00:00Z"));
        QCOMPARE(answer.status, 200);
        const QJsonObject away
            = answer.data().value(QLatin1String("chief")).toObject().value(QLatin1String("away")).toObject();
        const QJsonArray expired = away.value(QLatin1String("expired")).toArray();
        QCOMPARE(expired.size(), 1);
        QCOMPARE(expired.first().toObject().value(QLatin1String("pid")).toString(), QStringLiteral("dr-3f19c2"));
        // A count rather than a list, for the same 48-hour window as the expired drafts above.
        QCOMPARE(away.value(QLatin1String("settled")).toInt(), 5);

        // %2B is the percent-encoded plus sign of the offset. 08:00+01:00 is 07:00 UTC, so the
        // window is seven days and one hour long and takes in the 50-hour-old draft that the
        // shorter window left out.
        const WireAnswer week = h->send("GET", QStringLiteral("/api/dash/crew?since=2025-07-08T08:00:00%2B01:00"));
        QCOMPARE(week.data().value("chief").toObject().value("away").toObject().value("expired").toArray().size(), 3);

        // A value that is not a date has to be refused; treating it as if "since" were absent
        // would answer 200 without a summary.
        const WireAnswer bad = h->send("GET", QStringLiteral("/api/dash/crew?since=last-week"));
        QCOMPARE(bad.status, 400);
        QCOMPARE(bad.reason(), QStringLiteral("bad-date"));
    }

    void tickingAStep()
    {
        // Read before the write, so that the checks below ask for exactly one more than the old
        // revision and not for a fixed number.
        const qint64 rev = plan("g-launch").value("rev").toInteger();
        const WireAnswer answer = post(QStringLiteral("/api/dash/goal-task-set"),
                                       R"({"goalId":"g-launch","taskId":"t-staging","fields":{"status":"done"}})");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.data().value("rev").toInteger(), rev + 1);
        // plan() is called again here, since the object read before the write still holds the old
        // status.
        const QJsonObject task = objectIn(plan("g-launch").value("tasks").toArray(), "t-staging");
        QCOMPARE(task.value("status").toString(), QStringLiteral("done"));
        QVERIFY(!task.value("doneAt").toString().isEmpty());
        // One step of this goal is done at the start, as anAddedStepCountsInItsGoal also expects,
        // and the ticked one makes two.
        QCOMPARE(plan("g-launch").value("progress").toObject().value("done").toInt(), 2);
        // The home payload must carry the new revision as well, because a client may take its next
        // "baseRev" from either read.
        QCOMPARE(crewGoal("g-launch").value("rev").toInteger(), rev + 1);
        const QJsonArray items = h->state().servedPayload("crew").value("chief").toObject().value("items").toArray();
        // Items without a "taskId" give an empty string and pass, so the loop only rules out an
        // item for the ticked step.
        for (const QJsonValue &item : items)
            QVERIFY(item.toObject().value("taskId").toString() != u"t-staging");
    }

    // Opening a done step again, or moving it back to today, puts its chief
    // item back where it stood, on every later read.
    void aStepThatLeftTheCardComesBack_data()
    {
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QString>("away"); // {today} and {tomorrow} are filled in
        QTest::addColumn<QString>("back");
        // Both middle columns are the "fields" object of a goal-task-set request: the first takes
        // the item off the card, the second undoes it.
        QTest::newRow("done, then open") << "t-staging" << R"({"status":"done"})" << R"({"status":"open"})";
        QTest::newRow("to tomorrow, then today") << "t-staging" << R"({"day":"{tomorrow}"})" << R"({"day":"{today}"})";
        // A waiting item can only be taken off by finishing it here: moving its day leaves it
        // listed, as the row "waiting to next week" in movingAStepMovesItsChiefItem shows.
        QTest::newRow("waiting done, then open") << "t-legal" << R"({"status":"done"})" << R"({"status":"open"})";
    }
    void aStepThatLeftTheCardComesBack()
    {
        QFETCH(QString, taskId);
        QFETCH(QString, away);
        QFETCH(QString, back);
        // Goes through the GET route each time, so every call is a separate read of the card as a
        // client gets it.
        const auto items = [&] {
            const WireAnswer answer = h->send("GET", QStringLiteral("/api/dash/crew"));
            return answer.data().value("chief").toObject().value("items").toArray();
        };
        // Takes fields by value because the placeholders are replaced in it. The dates come from
        // the state's own today(), not from the machine's clock, so {tomorrow} becomes 2025-07-16
        // with the time set in init().
        const auto set = [&](QString fields) {
            fields.replace(QStringLiteral("{today}"), h->state().today().toString(Qt::ISODate));
            fields.replace(QStringLiteral("{tomorrow}"), h->state().today().addDays(1).toString(Qt::ISODate));
            // %2 stands without quotes because fields is already a JSON object. The two-argument
            // arg() fills both markers in one pass, so text inserted for %1 is not searched for
            // %2.
            const QString body = QStringLiteral(R"({"goalId":"g-launch","taskId":"%1","fields":%2})").arg(taskId, fields);
            return post(QStringLiteral("/api/dash/goal-task-set"), body.toUtf8()).status;
        };
        const QJsonArray before = items();
        QCOMPARE(set(away), 200);
        for (const QJsonValue &item : items())
            QVERIFY(item.toObject().value("taskId").toString() != taskId);
        // The card's count follows what it lists (the menu bar and widget read it).
        const QJsonObject chief = ChiefCardItems::servedHome(h->state()).value("chief").toObject();
        // Exactly one less: the step's own item has gone and no other item went with it.
        QCOMPARE(chief.value("count").toInt(), before.size() - 1);
        QCOMPARE(set(back), 200);
        QCOMPARE(ChiefCardItems::servedHome(h->state()).value("chief").toObject().value("count").toInt(), before.size());
        // Whole arrays are compared, so the item must return to its old position with the same
        // fields. The second read shows that the first one did not disturb the order.
        QCOMPARE(items(), before);
        QCOMPARE(items(), before);
    }

    // A closed goal's steps leave the card with it, and come back where they
    // stood when it is opened again; its drafts still wait.
    void aClosedGoalsStepsLeaveTheCardUntilItReopens()
    {
        // Returns the whole "chief" object rather than its items, so that the comparison after
        // reopening also covers the count, "nextUp" and "approvals".
        const auto chief = [&] {
            return h->send("GET", QStringLiteral("/api/dash/crew")).data().value("chief").toObject();
        };
        // Used three times below: to build the expected list, to check the reopened card, and for
        // the number of approvals once another goal is closed.
        const QJsonObject before = chief();
        QCOMPARE(post(QStringLiteral("/api/dash/goal-close"), R"({"goalId":"g-10k","why":"paused"})").status, 200);
        const QJsonObject closed = chief();
        // The expected list is the earlier one with this goal's items left out and the rest in
        // their old order. A remaining item that moved or changed would therefore fail the
        // comparison, not only one that went missing.
        QJsonArray without;
        for (const QJsonValue &item : before.value("items").toArray())
            if (item.toObject().value("goalId").toString() != u"g-10k")
                without.append(item);
        QCOMPARE(closed.value("items").toArray(), without);
        QCOMPARE(closed.value("count").toInt(), without.size());
        QVERIFY(!closed.contains(QLatin1String("nextUp"))); // it was the 10 km goal's long run

        QCOMPARE(post(QStringLiteral("/api/dash/goal-reopen"), R"({"goalId":"g-10k"})").status, 200);
        // The complete object must match, so "nextUp" has to come back along with the steps and
        // the count.
        QCOMPARE(chief(), before);

        // A draft serving a goal stays on the card when the goal closes.
        QCOMPARE(post(QStringLiteral("/api/dash/goal-close"), R"({"goalId":"g-launch","why":"paused"})").status, 200);
        const QJsonObject launchClosed = chief();
        // The number may be compared with the very first read because the reopening above brought
        // the card back to that state.
        QCOMPARE(launchClosed.value("approvals").toInt(), before.value("approvals").toInt());
        // An item passes if it belongs to another goal or is an approval; any other kind of item
        // for the closed goal fails.
        for (const QJsonValue &item : launchClosed.value("items").toArray())
            QVERIFY(item.toObject().value("goalId").toString() != u"g-launch"
                    || item.toObject().value("kind").toString() == u"approval");
        QCOMPARE(launchClosed.value("count").toInt(), launchClosed.value("items").toArray().size());
    }

    // An added step counts in its goal's progress on both reads, and one due
    // today joins the card after the other steps; one for later does not.
    void anAddedStepCountsInItsGoal_data()
    {
        QTest::addColumn<int>("days"); // from today
        QTest::addColumn<bool>("listed");
        QTest::newRow("today") << 0 << true;
        QTest::newRow("next week") << 7 << false;
    }
    void anAddedStepCountsInItsGoal()
    {
        QFETCH(int, days);
        QFETCH(bool, listed);
        const QString day = h->state().today().addDays(days).toString(Qt::ISODate);
        // Taken before the write, as its item count is the base for the size check below.
        const QJsonObject chiefBefore = h->state().servedPayload("crew").value("chief").toObject();
        const WireAnswer answer = post(QStringLiteral("/api/dash/goal-task-add"),
                                       QStringLiteral(R"({"goalId":"g-launch","task":{"title":"Print the beta flyers","day":"%1"}})")
                                           .arg(day)
                                           .toUtf8());
        QCOMPARE(answer.status, 200);
        // The request carries no id for the step. The answer names the one it was given, and the
        // search on the card needs it.
        const QString taskId = answer.data().value("task").toObject().value("id").toString();
        const QJsonObject planned = plan("g-launch").value("progress").toObject();
        const QJsonObject shown = crewGoal("g-launch").value("progress").toObject();
        // Both payloads must show the same figures. The added step makes the total seven, while
        // done stays at 1 because a new step is still open. The total is held in three places,
        // "total", "segments" and "steps", and all three have to follow.
        for (const QJsonObject &progress : {planned, shown}) {
            QCOMPARE(progress.value("total").toInt(), 7);
            QCOMPARE(progress.value("segments").toInt(), 7);
            QCOMPARE(progress.value("steps").toObject().value("total").toInt(), 7);
            QCOMPARE(progress.value("done").toInt(), 1);
        }
        const QJsonObject chief = ChiefCardItems::servedHome(h->state()).value("chief").toObject();
        const QJsonArray items = chief.value("items").toArray();
        // objectIn() gives an empty object when the step is not on the card, so "empty" has to be
        // the opposite of listed.
        QCOMPARE(objectIn(items, taskId, "taskId").isEmpty(), !listed);
        QCOMPARE(items.size(), chiefBefore.value("items").toArray().size() + (listed ? 1 : 0));
        QCOMPARE(chief.value("count").toInt(), items.size());
        // The waiting item keeps the last place, so the new step is second to last: with n items
        // the waiting one is at n - 1 and the step at n - 2.
        if (listed) // after the last step, before the waiting one
            QCOMPARE(items.at(items.size() - 2).toObject().value("taskId").toString(), taskId);
    }

    // The card lists steps due today or late, and waiting items on any day.
    void movingAStepMovesItsChiefItem_data()
    {
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<int>("days"); // from today
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("late");
        // The offsets count from 15 July, so -1 is 14 July: a day already past keeps the step on
        // the card and marks it late.
        QTest::newRow("step to yesterday") << "t-staging" << -1 << true << true;
        // Starts from a step that is already late, to show that the mark is worked out from the
        // new day and does not stick to the item.
        QTest::newRow("late step to today") << "t-notes" << 0 << true << false;
        QTest::newRow("step to tomorrow") << "t-staging" << 1 << false << false;
        // Day 7 would take an ordinary step off the card; a waiting item stays listed and is not
        // late, since its day is still ahead.
        QTest::newRow("waiting to next week") << "t-legal" << 7 << true << false;
    }
    void movingAStepMovesItsChiefItem()
    {
        QFETCH(QString, taskId);
        QFETCH(int, days);
        QFETCH(bool, listed);
        QFETCH(bool, late);
        const QString day = h->state().today().addDays(days).toString(Qt::ISODate);
        const WireAnswer answer = post(
            QStringLiteral("/api/dash/goal-task-set"),
            QStringLiteral(R"({"goalId":"g-launch","taskId":"%1","fields":{"day":"%2"}})").arg(taskId, day).toUtf8());
        QCOMPARE(answer.status, 200);
        const QJsonArray items = h->state().servedPayload("crew").value("chief").toObject().value("items").toArray();
        // The optional keeps "not on the card" apart from an item with missing fields. Day and
        // late are then checked only when there is an item to look at.
        std::optional<QJsonObject> shown;
        for (const QJsonValue &item : items)
            if (item.toObject().value("taskId").toString() == taskId)
                shown = item.toObject();
        QCOMPARE(shown.has_value(), listed);
        if (shown) {
            QCOMPARE(shown->value("day").toString(), day);
            // A missing "late" key also reads as false, so rows that expect false accept an item
            // without the key.
            QCOMPARE(shown->value("late").toBool(), late);
        }
    }

    // The writes run one after another against the same state, so the order counts: the reopening
    // needs the steps dropped by the "missed" answer, and it needs the revision that this answer
    // left behind.
    void outcomeAndGuardWrites()
    {
        const qint64 rev = crewGoal("g-10k").value("rev").toInteger();
        // A "baseRev" that is not the goal's current revision is refused. The next write, with the
        // revision read before this attempt, succeeds, so the refusal did not raise it.
        QCOMPARE(post("/api/dash/goal-outcome", R"({"goalId":"g-10k","state":"missed","baseRev":999})").status, 409);
        // The revision goes in without quotes because it has to be a JSON number; the refusals
        // rows show that the same field as text gets a 409.
        const QByteArray missed
            = QStringLiteral(R"({"goalId":"g-10k","state":"missed","via":"suggestion","baseRev":%1})")
                  .arg(rev)
                  .toUtf8();
        // One status per step in plan order, so that comparing two lists checks every step in its
        // place and not just how many there are of each status.
        const auto statuses = [this] {
            QStringList out;
            for (const QJsonValue &task : plan("g-10k").value("tasks").toArray())
                out.append(task.toObject().value("status").toString());
            return out;
        };
        // The comparison yields a bool that is added as 0 or 1, which counts the card's items for
        // this goal.
        const auto itemsOfTheGoal = [this] {
            qsizetype count = 0;
            for (const QJsonValue &item : h->state().servedPayload("crew").value("chief").toObject().value("items").toArray())
                count += item.toObject().value("goalId").toString() == u"g-10k";
            return count;
        };
        const QStringList before = statuses();
        // These two checks guard the rest of the test: without an open step and a listed item at
        // the start, "dropped" and "gone from the card" would hold without the write doing
        // anything.
        QVERIFY(before.contains(QStringLiteral("open")));
        QVERIFY(itemsOfTheGoal() > 0);
        QCOMPARE(post("/api/dash/goal-outcome", missed).status, 200);
        QCOMPARE(crewGoal("g-10k").value("status").toObject().value("word").toString(), QStringLiteral("missed"));
        QCOMPARE(crewGoal("g-10k").value("outcome").toObject().value("state").toString(), QStringLiteral("missed"));
        // "The open steps left your list": dropped on the plan, gone from the home's items; the done ones stay done.
        QStringList dropped = before;
        // Rewrites only the open entries: a list of done, open becomes done, dropped. A done step
        // that changed would therefore show up as a difference.
        dropped.replaceInStrings(QStringLiteral("open"), QStringLiteral("dropped"));
        QCOMPARE(statuses(), dropped);
        QCOMPARE(itemsOfTheGoal(), 0);
        // Asked again, the goal is open with the steps that answer dropped.
        const qint64 after = crewGoal("g-10k").value("rev").toInteger();
        QCOMPARE(post("/api/dash/goal-outcome",
                      QStringLiteral(R"({"goalId":"g-10k","state":"open","baseRev":%1})").arg(after).toUtf8())
                     .status,
                 200);
        // Compared with the list from before the first answer, so the dropped steps are open again
        // and the done ones were left alone.
        QCOMPARE(statuses(), before);

        // The paused helper gets a higher budget and resumes.
        QCOMPARE(post("/api/dash/goal-guard", R"({"op":"budget","goalId":"g-10k","usd":11})").status, 200);
        // One write has to change three things together: the cap takes the new amount, "owner" is
        // set and "paused" is cleared.
        const QJsonObject budget = crewGoal("g-10k").value("guard").toObject().value("budget").toObject();
        QCOMPARE(budget.value("cap").toDouble(), 11.0);
        QVERIFY(budget.value("owner").toBool());
        QVERIFY(!budget.value("paused").toBool());

        QCOMPARE(post("/api/dash/goal-guard",
                      R"({"op":"handoff","goalId":"g-launch","hid":"h-4c1e9a","decision":"approve"})")
                     .status,
                 200);
        const QJsonObject guard = crewGoal("g-launch").value("guard").toObject();
        // A decided hand-off leaves the list, so the search by "hid" comes back empty; the trace
        // of it is the event checked next, which stands first in the list.
        QVERIFY(objectIn(guard.value("handoffs").toArray(), "h-4c1e9a", "hid").isEmpty());
        QCOMPARE(guard.value("events").toArray().first().toObject().value("event").toString(),
                 QStringLiteral("handoff"));
    }

    // The client sends the revision of the plan it read as "baseRev"; every write
    // leaves the plan and the home goal on one revision, so the next write of
    // whoever read after it goes through.
    void oneRevisionAcrossTheGoalWrites_data()
    {
        QTest::addColumn<QString>("firstPath");
        QTest::addColumn<QString>("firstBody"); // %1: the plan's revision
        QTest::addColumn<QString>("thenPath");
        QTest::addColumn<QString>("thenBody");
        const QString add = QStringLiteral("/api/dash/goal-task-add");
        const QString outcome = QStringLiteral("/api/dash/goal-outcome");
        const QString close = QStringLiteral("/api/dash/goal-close");
        const QString set = QStringLiteral("/api/dash/goal-task-set");
        // Carries no "baseRev" and so no marker; a step can be added without one, yet it still
        // raises the revision that the second write must send.
        const QString addStep = QStringLiteral(R"({"goalId":"g-10k","task":{"title":"Stretch after runs"}})");
        const QString noForNow = QStringLiteral(R"({"goalId":"g-10k","state":"missed","baseRev":%1})");
        const QString askAgain = QStringLiteral(R"({"goalId":"g-10k","state":"open","baseRev":%1})");
        const QString pause = QStringLiteral(R"({"goalId":"g-10k","why":"paused","baseRev":%1})");
        const QString finish = QStringLiteral(R"({"goalId":"g-10k","why":"done","engraving":"Ran it","baseRev":%1})");
        // Each row pairs two writes on the same goal. The first moves the revision on, and the
        // second must be accepted with the revision read after it.
        QTest::newRow("add a step, then pause") << add << addStep << close << pause;
        QTest::newRow("add a step, then finish") << add << addStep << close << finish;
        QTest::newRow("add a step, then no for now") << add << addStep << outcome << noForNow;
        QTest::newRow("no for now, then ask again") << outcome << noForNow << outcome << askAgain;
        QTest::newRow("no for now, then pause") << outcome << noForNow << close << pause;
        QTest::newRow("no for now, then finish") << outcome << noForNow << close << finish;
        QTest::newRow("tick a step, then pause")
            << set << QStringLiteral(R"({"goalId":"g-10k","taskId":"r-tempo","fields":{"status":"done"}})") << close
            << pause;
    }
    void oneRevisionAcrossTheGoalWrites()
    {
        QFETCH(QString, firstPath);
        QFETCH(QString, firstBody);
        QFETCH(QString, thenPath);
        QFETCH(QString, thenBody);
        const auto planRev = [&] { return plan("g-10k").value("rev").toInteger(); };
        const qint64 before = planRev();
        // Fills in the revision only where the body has a marker, because QString::arg() prints a
        // warning when there is none to replace, as with the add and tick bodies.
        const auto withRev
            = [](const QString &body, qint64 rev) { return (body.contains(u"%1") ? body.arg(rev) : body).toUtf8(); };
        const WireAnswer first = post(firstPath, withRev(firstBody, before));
        // Shows the server's error text on failure, which says more about a refused write than the
        // status alone.
        QVERIFY2(first.status == 200, qPrintable(first.json.value("error").toString()));
        const qint64 after = planRev();
        // Only asks that the revision rose; tickingAStep checks the exact step of one for a single
        // write.
        QVERIFY(after > before);
        // The heart of the test: if the two payloads drifted apart here, a client that read the
        // home would send a "baseRev" that the plan no longer accepts.
        QCOMPARE(crewGoal("g-10k").value("rev").toInteger(), after);
        const WireAnswer then = post(thenPath, withRev(thenBody, after));
        QVERIFY2(then.status == 200, qPrintable(then.json.value("error").toString()));
        // A write that read before the first one still meets the conflict.
        if (thenPath.endsWith(u"goal-outcome")) {
            // Sends the second body once more, now with the revision from before both writes. It
            // must be refused even though the same body has just been accepted with the newer
            // number.
            const WireAnswer late = post(thenPath, withRev(thenBody, before));
            QCOMPARE(late.status, 409);
            QCOMPARE(late.json.value("error").toString(), QStringLiteral("The goal changed since you looked."));
        }
    }

    // A blocked hand-off cannot be approved, but the person can always dismiss it.
    void aBlockedHandOffCanBeDismissed()
    {
        // Kept in a variable because the same bytes are sent twice and must get different answers:
        // 409 while the hand-off is listed, 404 once it has been dismissed.
        const QByteArray approve = R"({"op":"handoff","goalId":"g-launch","hid":"h-77b02d","decision":"approve"})";
        // This refusal must leave the hand-off in place, otherwise the decline that follows would
        // find nothing to dismiss.
        QCOMPARE(post("/api/dash/goal-guard", approve).status, 409);
        const WireAnswer dismissed = post(
            "/api/dash/goal-guard", R"({"op":"handoff","goalId":"g-launch","hid":"h-77b02d","decision":"decline"})");
        QCOMPARE(dismissed.status, 200);
        const QJsonObject guard = crewGoal("g-launch").value("guard").toObject();
        QVERIFY(objectIn(guard.value("handoffs").toArray(), "h-77b02d", "hid").isEmpty());
        QCOMPARE(guard.value("events").toArray().first().toObject().value("event").toString(),
                 QStringLiteral("handoff"));
        // 404 and not 409: after the dismissal the hand-off is no longer known, so its being
        // blocked no longer comes into it.
        QCOMPARE(post("/api/dash/goal-guard", approve).status, 404);
    }

    // A new goal's thread starts as the service starts one: the person's
    // words, then the proposed helper's first note; another helper drawn
    // before the goal is kept writes the note instead, and a goal thrown
    // away takes its thread with it.
    void aNewGoalStartsItsThread()
    {
        // The nonce marks the request. Sending the same one again further down must not add to the
        // thread.
        const WireAnswer created = post("/api/dash/goal-create", R"({"text":"learn to swim","nonce":"n-swim00001"})");
        QCOMPARE(created.status, 200);
        const QString id = created.data().value("goalId").toString();
        // Captures id, so it can only be set up after the goal exists. Any status but 200 gives an
        // empty array, which then fails the size checks.
        const auto rows = [&] {
            const WireAnswer thread = h->send("GET", QStringLiteral("/api/dash/goal-thread?goal=") + id);
            return thread.status == 200 ? thread.data().value("items").toArray() : QJsonArray{};
        };
        QJsonArray items = rows();
        QCOMPARE(items.size(), 2);
        const QJsonObject start = items.at(0).toObject();
        QCOMPARE(start.value("kind").toString(), QStringLiteral("goal-start"));
        QCOMPARE(start.value("dir").toString(), QStringLiteral("in"));
        QCOMPARE(start.value("text").toString(), QStringLiteral("learn to swim"));
        QCOMPARE(start.value("who").toString(), QStringLiteral("Ada"));
        const QJsonObject note = items.at(1).toObject();
        QCOMPARE(note.value("kind").toString(), QStringLiteral("first-note"));
        QCOMPARE(note.value("dir").toString(), QStringLiteral("out"));
        QCOMPARE(note.value("src").toString(), QStringLiteral("helper"));
        // The name is compared with the helper in the creation answer, so the note is tied to the
        // helper that was proposed for this goal.
        QCOMPARE(note.value("who").toString(), created.data().value("helper").toObject().value("name").toString());
        QVERIFY(note.value("text").toString().startsWith(QStringLiteral("Hi Ada, I'm Wren.")));
        // The same nonce again starts no second thread.
        QCOMPARE(post("/api/dash/goal-create", R"({"text":"learn to swim","nonce":"n-swim00001"})").status, 200);
        QCOMPARE(rows().size(), 2);

        const QByteArray another = QStringLiteral(R"({"op":"another","goalId":"%1"})").arg(id).toUtf8();
        const WireAnswer drawn = post("/api/dash/goal-helper", another);
        const QString otto = drawn.data().value("helper").toObject().value("name").toString();
        QCOMPARE(otto, QStringLiteral("Otto"));
        items = rows();
        // Still two rows: the new helper's note replaces the earlier one and is not added below
        // it.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(1).toObject().value("who").toString(), otto);
        QVERIFY(items.at(1).toObject().value("text").toString().contains(QStringLiteral("I'm Otto.")));

        QCOMPARE(post("/api/dash/goal-helper", QStringLiteral(R"({"op":"discard","goalId":"%1"})").arg(id).toUtf8())
                     .status,
                 200);
        // Asks for the status directly, because rows() turns a failed read into an empty list and
        // could not tell a missing thread from an empty one.
        QCOMPARE(h->send("GET", QStringLiteral("/api/dash/goal-thread?goal=") + id).status, 404);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        const QString set = QStringLiteral("/api/dash/goal-task-set");
        const QString outcome = QStringLiteral("/api/dash/goal-outcome");
        const QString guard = QStringLiteral("/api/dash/goal-guard");
        // Valid JSON, but an array where an object is needed, so it is turned down before any
        // field is looked at.
        QTest::newRow("not an object") << set << QByteArray("[]") << 400 << "bad-body";
        QTest::newRow("goal id with a path")
            << set << QByteArray(R"({"goalId":"../x","taskId":"t-notes","fields":{"status":"done"}})") << 400
            << "bad-id";
        QTest::newRow("step id with a bar")
            << set << QByteArray(R"({"goalId":"g-launch","taskId":"t|x","fields":{"status":"done"}})") << 400
            << "bad-id";
        QTest::newRow("no fields") << set << QByteArray(R"({"goalId":"g-launch","taskId":"t-notes"})") << 400
                                   << "bad-fields";
        QTest::newRow("other field") << set
                                     << QByteArray(R"({"goalId":"g-launch","taskId":"t-notes","fields":{"title":"x"}})")
                                     << 400 << "bad-fields";
        QTest::newRow("unknown status") << set
                                        << QByteArray(
                                               R"({"goalId":"g-launch","taskId":"t-notes","fields":{"status":"half"}})")
                                        << 400 << "bad-status";
        // Has the right shape for a date, but February has no 30th day, so checking the pattern
        // alone would let it through.
        QTest::newRow("bad day") << set
                                 << QByteArray(
                                        R"({"goalId":"g-launch","taskId":"t-notes","fields":{"day":"2025-02-30"}})")
                                 << 400 << "bad-date";
        // The 404 rows expect an empty reason. The error text must still be there, as refusals()
        // checks for every row.
        QTest::newRow("unknown goal") << set
                                      << QByteArray(
                                             R"({"goalId":"g-nope","taskId":"t-notes","fields":{"status":"done"}})")
                                      << 404 << "";
        QTest::newRow("unknown step") << set
                                      << QByteArray(
                                             R"({"goalId":"g-launch","taskId":"t-nope","fields":{"status":"done"}})")
                                      << 404 << "";
        QTest::newRow("closed goal") << set
                                     << QByteArray(
                                            R"({"goalId":"g-spanish","taskId":"s-exam","fields":{"status":"open"}})")
                                     << 409 << "conflict";
        QTest::newRow("unknown outcome") << outcome << QByteArray(R"({"goalId":"g-10k","state":"maybe"})") << 400
                                         << "bad-state";
        // A revision sent as text counts as a conflict, not as a bad body, so the client gets the
        // same answer as for an outdated one.
        QTest::newRow("baseRev as text") << outcome << QByteArray(R"({"goalId":"g-10k","state":"met","baseRev":"8"})")
                                         << 409 << "conflict";
        QTest::newRow("unknown op") << guard << QByteArray(R"({"op":"pause","goalId":"g-launch"})") << 400 << "bad-op";
        QTest::newRow("budget as text") << guard << QByteArray(R"({"op":"budget","goalId":"g-launch","usd":"20"})")
                                        << 400 << "bad-amount";
        // 2.5 is a number, unlike the text in the row above, but the budget takes whole amounts
        // only.
        QTest::newRow("budget with cents")
            << guard << QByteArray(R"({"op":"budget","goalId":"g-launch","usd":2.5})") << 400 << "bad-amount";
        QTest::newRow("budget zero") << guard << QByteArray(R"({"op":"budget","goalId":"g-launch","usd":0})") << 400
                                     << "bad-amount";
        QTest::newRow("no guardrails") << guard << QByteArray(R"({"op":"budget","goalId":"g-lisbon","usd":20})") << 404
                                       << "";
        QTest::newRow("blocked hand-off")
            << guard << QByteArray(R"({"op":"handoff","goalId":"g-launch","hid":"h-77b02d","decision":"approve"})")
            << 409 << "blocked";
        QTest::newRow("unknown hand-off")
            << guard << QByteArray(R"({"op":"handoff","goalId":"g-launch","hid":"h-0","decision":"approve"})") << 404
            << "";
        QTest::newRow("unknown decision")
            << guard << QByteArray(R"({"op":"handoff","goalId":"g-launch","hid":"h-4c1e9a","decision":"later"})") << 400
            << "bad-decision";
    }
    // Every row must give its status, its reason and a non-empty error text. The whole home
    // payload is then compared with a copy taken before the request, so a refusal that had already
    // changed something there would be caught.
    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const QJsonObject before = h->state().servedPayload(QStringLiteral("crew"));
        const WireAnswer answer = post(path, body);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.reason(), reason);
        QVERIFY(!answer.json.value("error").toString().isEmpty());
        QCOMPARE(h->state().servedPayload(QStringLiteral("crew")), before);
    }

    void writesNeedASeat()
    {
        // Calls send() directly to pass false as the last argument, the one difference from
        // post(), so the 401 comes from that argument.
        const WireAnswer answer = h->send("POST", QStringLiteral("/api/dash/goal-guard"),
                                          R"({"op":"budget","goalId":"g-launch","usd":20})", false);
        QCOMPARE(answer.status, 401);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included at the
// end of it, after the class; without that line its meta-object code would be missing when
// linking.
VEZARU_TEST_MAIN(TestGoalRoutes)
#include "tst_goalroutes.moc"
