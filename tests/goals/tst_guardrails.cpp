/*
 * Takes the guard block of a goal from JSON text to what the person reads and what is sent back.
 * The two helpers parse text into a JSONValue and hand it to GoalGuardView::decode; the budget it
 * yields feeds maxChoice and GuardCopy, which turn numbers and codes into sentences. The write
 * tests go the other way, from arguments to a path, a JSON body and an id check. Each test builds
 * its own values, so none depends on another having run.
 */
#include "TestMain.h"
#include "goals/GoalGuardView.h"
#include "goals/GoalId.h"
#include "goals/GoalWrite.h"
#include "goals/GuardCopy.h"

#include <QTest>

namespace {
// Stops the run with qFatal when the text does not parse or decode, because there is no view to
// return. Use it for blocks that are meant to be readable, and decodes() for those that are not.
GoalGuardView guardOf(const char *json)
{
    auto value = JSONValue::fromJson(QByteArray(json));
    if (!value)
        qFatal("test JSON does not parse: %s", json);
    auto guard = GoalGuardView::decode(*value);
    if (!guard)
        qFatal("guard block does not decode: %s", qPrintable(guard.error()));
    return *guard;
}

// Folds a parse failure and a decode failure into one false, so a typo in a row's JSON would look
// like a refused block.
bool decodes(const char *json)
{
    auto value = JSONValue::fromJson(QByteArray(json));
    return value && GoalGuardView::decode(*value).ok();
}
} // namespace

class TestGuardrails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An empty budget object is enough: amounts read as zero, lists as empty, and with owner false
    // the line ends in "(the default)". The choice is still 5, not twice a cap of 0.
    void emptyBudgetReadsAsDefaults()
    {
        const GoalGuardView guard = guardOf(R"({"budget": {}})");
        QCOMPARE(guard.budget, GuardBudget());
        QVERIFY(guard.handoffs.isEmpty() && guard.events.isEmpty() && guard.ready.isEmpty() && guard.blocked.isEmpty());
        QCOMPARE(guard.budget.maxChoice(), qint64(5));
        QCOMPARE(GuardCopy::budgetLine(guard.budget), QStringLiteral("This week: $0.00 of $0.00 (the default)."));
    }

    // Each row is valid JSON, so the refusal comes from decode and not from the parser. The budget
    // has to be an object; handoffs alone do not make a block.
    void blockWithoutUsableBudgetIsUnreadable_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("missing") << R"({"handoffs": []})";
        QTest::newRow("null") << R"({"budget": null})";
        QTest::newRow("number") << R"({"budget": 10})";
        QTest::newRow("not an object") << R"([])";
    }
    void blockWithoutUsableBudgetIsUnreadable()
    {
        QFETCH(QString, json);
        QVERIFY(!decodes(json.toUtf8().constData()));
    }

    // A field of the wrong type falls back by itself instead of failing the block, while the
    // number 7 in resumes becomes the text "7". Entries that are not objects (4 and 5) are
    // dropped, as is the event with empty text. A list that is not an array reads as empty.
    void fieldsAndListsAreLenient()
    {
        const GoalGuardView guard = guardOf(R"({
            "budget": {"cap": "10", "spent": 3.5, "paused": "yes", "resumes": 7, "owner": true},
            "handoffs": [{"hid": "h-1", "title": "Book the room", "canApprove": "yes", "blocked": "loop"}, 4],
            "events": [{"ts": "t", "event": "e", "text": ""}, {"ts": "t2", "event": "budget", "text": "Used $3.50."}, 5],
            "ready": [{"id": "t-1", "title": "Send invites", "waitsOn": ["Ann", 2]}],
            "blocked": "none"
        })");
        QCOMPARE(guard.budget.cap, 0.0); // a cap sent as text
        QCOMPARE(guard.budget.spent, 3.5);
        QVERIFY(!guard.budget.paused);
        QCOMPARE(guard.budget.resumes, QStringLiteral("7"));
        QVERIFY(guard.budget.owner);
        QCOMPARE(guard.handoffs.size(), 1);
        QVERIFY(!guard.handoffs.first().canApprove); // the hand-off stays
        QCOMPARE(GuardCopy::blockedReason(guard.handoffs.first().blocked),
                 QStringLiteral("This failed three times, so it is blocked."));
        QCOMPARE(guard.events.size(), 1);
        QCOMPARE(guard.events.first().text, QStringLiteral("Used $3.50."));
        QCOMPARE(guard.ready.size(), 1);
        // One wrong element empties the list: with the number 2 in it, "Ann" is not kept either.
        QVERIFY(guard.ready.first().waitsOn.isEmpty()); // read whole
        QVERIFY(guard.blocked.isEmpty());
    }

    // Two decimals and no thousands separator. 0.125 is exact in binary, so it is a true half:
    // rounding to even would give $0.12, while the expected text is $0.13.
    void money_data()
    {
        QTest::addColumn<double>("dollars");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 12.5 << "$12.50";
        QTest::newRow("zero") << 0.0 << "$0.00";
        QTest::newRow("no grouping") << 1234.567 << "$1234.57";
        QTest::newRow("halves away from zero") << 0.125 << "$0.13";
    }
    void money()
    {
        QFETCH(double, dollars);
        QFETCH(QString, text);
        QCOMPARE(GuardCopy::money(dollars), text);
    }

    // The same amounts go through three wordings. Setting owner removes "(the default)", and
    // setting paused switches to another sentence that also needs the resumes text.
    void budgetLines()
    {
        GuardBudget budget{10, 3.5, false, QString(), false};
        QCOMPARE(GuardCopy::budgetLine(budget), QStringLiteral("This week: $3.50 of $10.00 (the default)."));
        budget.owner = true;
        QCOMPARE(GuardCopy::budgetLine(budget), QStringLiteral("This week: $3.50 of $10.00."));
        budget.paused = true;
        budget.resumes = QStringLiteral("Monday");
        QCOMPARE(GuardCopy::budgetLine(budget),
                 QStringLiteral("Paused for budget until Monday. This goal used $3.50 of its $10.00 this week."));
        QCOMPARE(GuardCopy::raiseTo(20), QStringLiteral("Raise the weekly budget to $20.00"));
    }

    // The rows fit the largest of 5, twice the cap and spent plus 5, rounded up to whole dollars.
    // With cap 2.2 and spent 12.1 that is 5, 4.4 and 17.1, so 18. A value too big for qint64 is
    // held at its maximum, and a cap that is not a number leaves 5.
    void maxChoice_data()
    {
        QTest::addColumn<double>("cap");
        QTest::addColumn<double>("spent");
        QTest::addColumn<qint64>("choice");
        QTest::newRow("twice the cap") << 10.0 << 3.5 << qint64(20);
        QTest::newRow("at least five") << 0.0 << 0.0 << qint64(5);
        QTest::newRow("spent plus five") << 2.2 << 12.1 << qint64(18);
        QTest::newRow("cap 7.5") << 7.5 << 0.0 << qint64(15);
        QTest::newRow("cap 1, spent 11") << 1.0 << 11.0 << qint64(16);
        QTest::newRow("huge is held") << 1e300 << 0.0 << std::numeric_limits<qint64>::max();
        QTest::newRow("not a number") << std::nan("") << 0.0 << qint64(5);
    }
    void maxChoice()
    {
        QFETCH(double, cap);
        QFETCH(double, spent);
        QFETCH(qint64, choice);
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the commas inside the braces.
        QCOMPARE((GuardBudget{cap, spent, false, QString(), false}.maxChoice()), choice);
    }

    // Codes match by exact case, so "Target" gives empty text just as an unset code does.
    void blockReasons()
    {
        QCOMPARE(GuardCopy::blockedReason(QStringLiteral("target")), QStringLiteral("That goal is not open."));
        QCOMPARE(GuardCopy::blockedReason(QStringLiteral("step")), QStringLiteral("That step is no longer open."));
        QCOMPARE(GuardCopy::blockedReason(QStringLiteral("depth")),
                 QStringLiteral("This step was already handed on twice."));
        QCOMPARE(GuardCopy::blockedReason(QStringLiteral("children")),
                 QStringLiteral("This goal has handed on 12 steps already."));
        QCOMPARE(GuardCopy::blockedReason(QStringLiteral("Target")), QString());
        QCOMPARE(GuardCopy::blockedReason(QString()), QString());
    }

    // Bodies are compared as bytes, so the expected keys must stand in sorted order and usd must
    // print as 20, not 20.0.
    void writeBodies()
    {
        const GoalWrite budget = GoalWrites::guardBudget(QStringLiteral("g-launch"), 20);
        QCOMPARE(budget.name, QStringLiteral("goal-guard"));
        QCOMPARE(budget.path(), QStringLiteral("/api/dash/goal-guard"));
        QCOMPARE(JSONValue(budget.body).toJson(), QByteArray(R"({"goalId":"g-launch","op":"budget","usd":20})"));

        const GoalWrite decline = GoalWrites::guardHandoff(QStringLiteral("g-launch"), QStringLiteral("h-1"), false);
        QCOMPARE(decline.name, QStringLiteral("goal-guard"));
        QCOMPARE(JSONValue(decline.body).toJson(),
                 QByteArray(R"({"decision":"decline","goalId":"g-launch","hid":"h-1","op":"handoff"})"));
        QCOMPARE(
            GoalWrites::guardHandoff(QStringLiteral("g-launch"), QStringLiteral("h-1"), true).body.value("decision"),
            JSONValue("approve"));

        // The first day is the new value and the second the one it replaces. The body below
        // carries 2025-03-10 and no trace of 2025-03-07.
        const StepChange moved{QStringLiteral("g-launch"), QStringLiteral("t-notes"),
                               StepChange::Value::day(QStringLiteral("2025-03-10")),
                               StepChange::Value::day(QStringLiteral("2025-03-07"))};
        const GoalWrite step = GoalWrites::taskSet(moved);
        QCOMPARE(step.path(), QStringLiteral("/api/dash/goal-task-set"));
        QCOMPARE(JSONValue(step.body).toJson(),
                 QByteArray(R"({"fields":{"day":"2025-03-10"},"goalId":"g-launch","taskId":"t-notes"})"));
    }

    // Defaults stay out of the body: "app" writes no via key and a missing revision writes no
    // baseRev, whereas "suggestion" and 12 are both written.
    void outcomeBodies()
    {
        QCOMPARE(JSONValue(OutcomeWrites::outcome("g-a1", "open", "app", std::nullopt)).toJson(),
                 QByteArray(R"({"goalId":"g-a1","state":"open"})"));
        QCOMPARE(JSONValue(OutcomeWrites::outcome("g-a1", "missed", "suggestion", 12)).toJson(),
                 QByteArray(R"({"baseRev":12,"goalId":"g-a1","state":"missed","via":"suggestion"})"));
        QCOMPARE(OutcomeWrites::write("g-a1", "missed", "app", std::nullopt).path(),
                 QStringLiteral("/api/dash/goal-outcome"));
    }

    // Slashes, bars, empty ids and line breaks make a write unsendable, whichever of the two ids
    // holds them. The trailing line break has its own row because a regular expression ending in $
    // also matches just before a final newline.
    void idsAreCheckedBeforeSending_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QString>("task");
        QTest::addColumn<bool>("sendable");
        QTest::newRow("seeded ids") << "g-launch"
                                    << "t-notes" << true;
        QTest::newRow("service step id") << "g-launch"
                                         << "t0a1b2c3d4e" << true;
        QTest::newRow("goal id with a slash") << "g-launch/../x"
                                              << "t-notes" << false;
        QTest::newRow("goal id with a bar") << "g|x"
                                            << "t-notes" << false;
        QTest::newRow("empty goal") << ""
                                    << "t-notes" << false;
        QTest::newRow("empty step") << "g-launch"
                                    << "" << false;
        QTest::newRow("step with a bar") << "g-launch"
                                         << "t|x" << false;
        QTest::newRow("step with a line break") << "g-launch"
                                                << "t-notes\n"
                                                << false;
    }
    void idsAreCheckedBeforeSending()
    {
        QFETCH(QString, goal);
        QFETCH(QString, task);
        QFETCH(bool, sendable);
        const StepChange change{goal, task, StepChange::Value::status("done"), StepChange::Value::status("open")};
        QCOMPARE(GoalWrites::taskSet(change).hasWellFormedIds(), sendable);
        // A budget write carries no step id, so it is judged by the goal alone: for "t|x" the step
        // change is refused while the budget write for g-launch follows GoalId. The "empty step"
        // row skips this check.
        if (!task.isEmpty() || goal.isEmpty())
            QCOMPARE(GoalWrites::guardBudget(goal, 10).hasWellFormedIds(), GoalId::isWellFormed(goal));
    }
};

VEZARU_TEST_MAIN(TestGuardrails)
#include "tst_guardrails.moc"
