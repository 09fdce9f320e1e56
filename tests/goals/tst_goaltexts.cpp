// Helper and closing writes and their readers, goal settings and add-step
// sentences, the Wins shelf, its row and the closing sentences.
#include "TestMain.h"
#include "goals/GoalHelperWrites.h"
#include "goals/GoalSettingsCopy.h"
#include "goals/HelperFaceUpdate.h"
#include "home/WinsShelf.h"
#include "net/APIClient.h"

#include <QTest>

namespace {

// The text must be well-formed JSON, because the parse result is dereferenced without a check.
JSONValue json(const char *text)
{
    return *JSONValue::fromJson(QByteArray(text));
}

// Comparing the full key list catches an extra field as well as a missing one. The expected lists
// are written in alphabetical order, and the order counts in the comparison.
QStringList keysOf(const GoalWrite &write)
{
    return write.body.keys();
}

// Steps, days, helper and engraving keep their defaults; tests that need them set them afterwards.
// Without a title the goal is called "Goal " and its id.
ClosedGoal closed(const QString &id, const QString &why, const QString &at, const QString &title = {})
{
    ClosedGoal goal;
    goal.id = id;
    goal.title = title.isEmpty() ? QStringLiteral("Goal ") + id : title;
    goal.why = why;
    goal.at = at;
    return goal;
}

// Reducing goals to ids lets one comparison check both which goals were picked and their order.
QStringList idsOf(const QList<ClosedGoal> &goals)
{
    QStringList out;
    for (const ClosedGoal &goal : goals)
        out.append(goal.id);
    return out;
}

} // namespace

class TestGoalTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helperWrites()
    {
        // The leading tab goes, but the line break at the end shields the two spaces before it, so
        // "Mara  \n" stays. Without the line break the same input comes out as "Mara".
        GoalWrite write = GoalWrites::rename(QStringLiteral("g-a"), QStringLiteral("\tMara  \n"), false);
        QCOMPARE(write.name, QStringLiteral("goal-helper"));
        // An unforced rename has no "force" key at all; the key appears only when the last
        // argument is true.
        QCOMPARE(keysOf(write), (QStringList{"goalId", "name", "op"}));
        QCOMPARE(write.body.value("name"), JSONValue(QStringLiteral("Mara  \n"))); // a line break is no blank
        QCOMPARE(GoalWrites::rename(QStringLiteral("g-a"), QStringLiteral("\tMara  "), false).body.value("name"),
                 JSONValue(QStringLiteral("Mara")));
        write = GoalWrites::rename(QStringLiteral("g-a"), QStringLiteral("Mara"), true);
        QCOMPARE(write.body.value("force"), JSONValue(true));

        write = GoalWrites::faces(false);
        QCOMPARE(keysOf(write), (QStringList{"on", "op"}));
        // The part after the bar is the goal id. The person-wide write has no goal, so its key
        // ends at the bar, while the one for g-a ends in g-a.
        QCOMPARE(APIClient::writeKey(write.path(), write.body), QStringLiteral("goal state|"));
        QCOMPARE(APIClient::writeKey(GoalWrites::face(QStringLiteral("g-a")).path(),
                                     GoalWrites::face(QStringLiteral("g-a")).body),
                 QStringLiteral("goal state|g-a"));
        QCOMPARE(GoalWrites::firstFace(QStringLiteral("g-a")).body.value("op"),
                 JSONValue(QStringLiteral("first-face")));
        QCOMPARE(GoalWrites::reopen(QStringLiteral("g-a")), (GoalWrite{"goal-reopen", {{"goalId", "g-a"}}}));
        // Neither the title nor the nonce shows up in the key of a create.
        const GoalWrite create = GoalWrites::create(QStringLiteral("Run"), QStringLiteral("n-abcdefghijkl"));
        QCOMPARE(APIClient::writeKey(create.path(), create.body), QStringLiteral("goal new"));
    }

    // The baseRev column is a plain int, so -1 stands for no revision. An empty engraving or via
    // is passed on as an empty string, and the key lists show that it leaves no field in the body.
    void closeBodies_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("engraving");
        QTest::addColumn<int>("baseRev");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("done, empty engraving, no rev") << "done"
                                                       << "" << -1 << "" << QStringList{"goalId", "why"};
        // The spaces around "Kept it" are deliberate input: the engraving has to arrive in the
        // body exactly as given.
        QTest::newRow("done, all") << "done"
                                   << " Kept it " << 7 << "suggestion"
                                   << QStringList{"baseRev", "engraving", "goalId", "via", "why"};
        // Of the two via values tried, "suggestion" is written and "menu" is left out without an
        // error.
        QTest::newRow("done, other via") << "done"
                                         << "x" << -1 << "menu" << QStringList{"engraving", "goalId", "why"};
        // Pausing sends no engraving and no via even when both are given, but it keeps the
        // revision.
        QTest::newRow("paused drops engraving and via")
            << "paused"
            << "x" << 3 << "suggestion" << QStringList{"baseRev", "goalId", "why"};
    }
    void closeBodies()
    {
        QFETCH(QString, why);
        QFETCH(QString, engraving);
        QFETCH(int, baseRev);
        QFETCH(QString, via);
        QFETCH(QStringList, keys);
        // Turns the -1 of the table back into an absent revision; 7 and 3 go through as 64-bit
        // numbers.
        const GoalWrite write = GoalWrites::close(QStringLiteral("g-a"), why, engraving,
                                                  baseRev < 0 ? std::nullopt : std::optional<qint64>(baseRev), via);
        QCOMPARE(write.name, QStringLiteral("goal-close"));
        QCOMPARE(keysOf(write), keys);
        // Not every row has an engraving. Whether the key should be there is already settled by
        // the key list above, so this checks the value alone.
        if (write.body.contains("engraving"))
            QCOMPARE(write.body.value("engraving"), JSONValue(engraving)); // as given, not trimmed
        // The revision has to be a JSON number, not its text form.
        if (baseRev >= 0)
            QCOMPARE(write.body.value("baseRev").kind(), JSONValue::Kind::Number);
    }

    void faceUpdates()
    {
        // A helper is readable when it is an object with a non-empty name. The shape is optional,
        // as the reply for Luz shows.
        QVERIFY(HelperFaceUpdate::from(json(R"({"helper":{"name":"Mara","shape":"leaf"}})")));
        QVERIFY(!HelperFaceUpdate::from(json(R"({"helper":"Mara"})")));
        QVERIFY(!HelperFaceUpdate::from(json(R"({"helper":{"name":""}})")));
        QVERIFY(!HelperFaceUpdate::from(json(R"({})")));
        // A dash envelope is read through its "data".
        QCOMPARE(HelperFaceUpdate::from(json(R"({"ok":true,"data":{"helper":{"name":"Luz"}}})"))->helper.name,
                 QStringLiteral("Luz"));
        QCOMPARE(RenameOutcome::fromReply(json(R"({"ok":true,"data":{"helper":{"name":"Luz"}}})")).kind,
                 RenameOutcome::Kind::renamed);
        // A reply that says ok but holds no readable helper counts as failed, so "ok" alone never
        // confirms a new name.
        const RenameOutcome unread = RenameOutcome::fromReply(json(R"({"ok":true,"data":{}})"));
        QCOMPARE(unread.kind, RenameOutcome::Kind::failed);
        QCOMPARE(unread.message, QStringLiteral("That did not go through."));
    }

    // The column "which" is an index into the errors array in renameOutcomes(), so rows and array
    // must be changed together. Kinds travel as int and are cast on both sides.
    void renameOutcomes_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("first");
        // For the reason "letter" the user may insist. The button text is built from the typed
        // name, here "mara" to "Use mara", and the forcing choice comes first.
        QTest::newRow("letter, empty message") << 0 << int(RenameOutcome::Kind::confirm) << ""
                                               << "Use mara" << true;
        QTest::newRow("person") << 1 << int(RenameOutcome::Kind::confirm) << "A colleague."
                                << "Keep it" << false;
        QTest::newRow("other with message") << 2 << int(RenameOutcome::Kind::refused) << "Too long."
                                            << "" << false;
        // A refusal with no text of its own gets a fixed sentence, while the row above keeps the
        // server's words.
        QTest::newRow("other without") << 3 << int(RenameOutcome::Kind::refused)
                                       << "That name did not work. Pick another name."
                                       << "" << false;
        // An unreachable service has not judged the name, so the outcome is failed and not
        // refused.
        QTest::newRow("time-out") << 4 << int(RenameOutcome::Kind::failed) << "Could not reach Vezaru just now."
                                  << "" << false;
    }
    void renameOutcomes()
    {
        QFETCH(int, which);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, label);
        QFETCH(bool, first);
        // The position in this array is the row's "which": 0 letter, 1 person, 2 long, 3 odd, 4
        // unreachable.
        const APIError errors[]
            = {APIError::rejected("letter"), APIError::rejected("person", "A colleague."),
               APIError::rejected("long", "Too long."), APIError::rejected("odd"), APIError::unreachable()};
        const RenameOutcome outcome = RenameOutcome::from(errors[which], QStringLiteral("mara"));
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.forceLabel, label);
        QCOMPARE(outcome.forceFirst, first);
    }

    void settingsAndAddStep()
    {
        QCOMPARE(GoalSettingsCopy::helperFor(QStringLiteral("Run a 10k")),
                 QStringLiteral("an AI helper for Run a 10k"));
        QCOMPARE(AddStepCopy::yourGoal(QStringLiteral("Run")), QStringLiteral("Run \u00b7 your goal"));
        QCOMPARE(AddStepCopy::addedTo(QStringLiteral("Run")), QStringLiteral("Added to Run"));
        QCOMPARE(AddStepCopy::backTo(QStringLiteral("Run")), QStringLiteral("Back to Run"));
        // The helper is named only when the flag is set and the name is not empty; either one
        // missing gives the short sentence.
        QCOMPARE(AddStepCopy::onlyYou(QStringLiteral("Mara"), true), QStringLiteral("Only you see it, with Mara."));
        QCOMPARE(AddStepCopy::onlyYou(QStringLiteral("Mara"), false), QStringLiteral("Only you see it."));
        QCOMPARE(AddStepCopy::onlyYou(QString(), true), QStringLiteral("Only you see it."));
        QCOMPARE(AddStepCopy::dayText(QString(), QStringLiteral("2026-03-04")), QStringLiteral("No day"));
        // The day is compared with today as plain text before any date is read, so even "soon"
        // against "soon" gives "Today".
        QCOMPARE(AddStepCopy::dayText(QStringLiteral("soon"), QStringLiteral("soon")), QStringLiteral("Today"));
        // The weekday and short month appear without the year, even though this day falls in the
        // year after today's.
        QCOMPARE(AddStepCopy::dayText(QStringLiteral("2027-01-05"), QStringLiteral("2026-03-04")),
                 QStringLiteral("Tue, Jan 5"));
        // Text that is no date is shown unchanged instead of being dropped.
        QCOMPARE(AddStepCopy::dayText(QStringLiteral("whenever"), QStringLiteral("2026-03-04")),
                 QStringLiteral("whenever"));
        QCOMPARE(AddStepCopy::yours(QString(), QStringLiteral("2026-03-04")), QStringLiteral("No day \u00b7 yours"));
    }

    void shelvesByYear()
    {
        // The goals are given out of order. Years run newest first, but within a year the oldest
        // plaque leads: g-a of January 2 stands before g-b of January 4. The paused goal stays off
        // the shelves, and so do g-e with no date and g-t, whose date carries a time.
        const QList<ClosedGoal> goals{
            closed("g-c", "done", "2025-12-30"), closed("g-b", "done", "2026-01-04"),
            closed("g-a", "done", "2026-01-02"), closed("g-p", "paused", "2026-01-03"),
            closed("g-e", "done", ""),           closed("g-t", "done", "2026-01-04T10:00:00Z"),
        };
        const QList<WinsShelf::Shelf> shelves = WinsShelf::shelves(goals);
        QCOMPARE(shelves.size(), 2);
        QCOMPARE(shelves.at(0).year, QStringLiteral("2026"));
        QCOMPARE(idsOf(shelves.at(0).plaques), (QStringList{"g-a", "g-b"}));
        QCOMPARE(WinsShelf::plaqueCount(shelves.at(0)), QStringLiteral("2026 \u00b7 2 plaques"));
        QCOMPARE(WinsShelf::plaqueCount(shelves.at(1)), QStringLiteral("2025 \u00b7 1 plaque"));
        QCOMPARE(idsOf(WinsShelf::paused(goals)), QStringList{"g-p"});
        QVERIFY(WinsShelf::shelves({}).isEmpty());

        // Same day: by id.
        const auto same
            = WinsShelf::shelves({closed("g-z", "done", "2026-02-01"), closed("g-y", "done", "2026-02-01")});
        // The input has g-z first, so a sort that merely kept the given order for equal days would
        // fail here.
        QCOMPARE(idsOf(same.at(0).plaques), (QStringList{"g-y", "g-z"}));
    }

    void plaqueTexts()
    {
        ClosedGoal goal = closed("g-s", "done", "2026-03-05", "Spanish A2");
        goal.steps = 1;
        goal.days = 63;
        goal.helper.name = QStringLiteral("Luz");
        goal.engraving = QStringLiteral("41 lessons");
        // Steps and days choose singular or plural separately, so 1 and 63 give "1 step" and "63
        // days".
        QCOMPARE(WinsShelf::stepCount(goal), QStringLiteral("1 step \u00b7 63 days"));
        QCOMPARE(WinsShelf::plaqueLabel(goal, true),
                 QStringLiteral("Spanish A2, March 5, 2026, with Luz. 1 step, 63 days. 41 lessons"));
        // The helper's name is still set here, so it is the false flag that removes "with Luz".
        // The empty engraving drops the last sentence, and zero steps take the plural.
        goal.engraving.clear();
        goal.steps = 0;
        QCOMPARE(WinsShelf::plaqueLabel(goal, false), QStringLiteral("Spanish A2, March 5, 2026. 0 steps, 63 days."));
        QCOMPARE(WinsShelf::dayText(QStringLiteral("2026-03-05")), QStringLiteral("March 5, 2026"));
        // There is no month 13, so the text comes back as it was given.
        QCOMPARE(WinsShelf::dayText(QStringLiteral("2026-13-05")), QStringLiteral("2026-13-05"));
        QCOMPARE(WinsShelf::monthDay(QStringLiteral("2026-03-05")), QStringLiteral("March 5"));
        // This sentence shortens the month to "Mar", while monthDay writes "March" in full.
        QCOMPARE(WinsShelf::pausedSince(closed("g-p", "paused", "2026-03-05")), QStringLiteral("Paused since Mar 5"));
        QCOMPARE(WinsShelf::pausedSince(closed("g-p", "paused", "later")), QStringLiteral("Paused since later"));
        QVERIFY(!WinsShelf::withLine(closed("g-x", "done", "2026-03-05"), true)); // no helper name
    }

    void closingTexts()
    {
        QCOMPARE(GoalCloseCopy::finishQuestion(QStringLiteral("Run")),
                 QStringLiteral("Finish Run? It moves to your Wins shelf as a plaque. Nothing is deleted."));
        QCOMPARE(GoalCloseCopy::pausedToast(QStringLiteral("Run")), QStringLiteral("Paused. Run waits on Wins."));
        QCOMPARE(GoalCloseCopy::doneTitle(QStringLiteral("Run")), QStringLiteral("Run is done!"));
        QCOMPARE(GoalCloseCopy::wellRun(QString()), QStringLiteral("Well run."));
        QCOMPARE(GoalCloseCopy::wellRun(QStringLiteral("Luz")), QStringLiteral("Well run, Luz."));
        // The name is passed in both calls; the flag alone decides whether the toast uses it or
        // says "Its helper".
        QCOMPARE(GoalCloseCopy::resumedToast(QStringLiteral("Luz"), false),
                 QStringLiteral("Back on Home. Its helper picks up where you left off."));
        QCOMPARE(GoalCloseCopy::resumedToast(QStringLiteral("Luz"), true),
                 QStringLiteral("Back on Home. Luz picks up where you left off."));
        QCOMPARE(GoalCloseCopy::atGoalLimit(12),
                 QStringLiteral("You have 12 goals. Finish or pause one to resume this one."));
        QCOMPARE(GoalCloseCopy::plaqueLine(1, QStringLiteral("2026-03-05")),
                 QStringLiteral("1 step, finished March 5."));
        // In full the sentence would take 43 characters: 13 digits and 30 for " steps, finished
        // September 30.". It comes out at 40, the longest text cleanEngraving accepts. The count
        // is also too large for 32 bits.
        QCOMPARE(GoalCloseCopy::plaqueLine(1234567890123, QStringLiteral("2026-09-30")).size(), 40);
        // The match is exact: "money" is not celebrated, but "Money" with a capital is.
        QVERIFY(!GoalCloseCopy::celebrates(QStringLiteral("money")));
        QVERIFY(!GoalCloseCopy::celebrates(QStringLiteral("health")));
        QVERIFY(GoalCloseCopy::celebrates(QStringLiteral("Money")));
    }

    void engravings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean"); // empty: none
        // The dash and the spaces around it become one comma and one space. A tight dash gains the
        // space, so both forms read alike.
        QTest::newRow("em dash") << "Fast \u2014 and fun"
                                 << "Fast, and fun";
        QTest::newRow("en dash tight") << "Fast\u2013fun"
                                       << "Fast, fun";
        // Here a line break at the end is trimmed away, unlike in a helper's name. A break inside
        // the text refuses it instead.
        QTest::newRow("trimmed") << "  Done well \n"
                                 << "Done well";
        QTest::newRow("40") << QString(40, u'x') << QString(40, u'x');
        // A text of 41 characters is refused, not cut to fit.
        QTest::newRow("41") << QString(41, u'x') << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("line break") << "Done\nwell"
                                    << "";
        // U+2028 breaks a line as well, so it is refused just like "\n".
        QTest::newRow("line separator") << "Done\u2028well"
                                        << "";
    }
    void engravings()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        // Folds "none" into an empty string, the form in which the rows state it.
        QCOMPARE(GoalCloseCopy::cleanEngraving(text).value_or(QString()), clean);
    }

    void winsRow()
    {
        const QString today = QStringLiteral("2026-03-04");
        // With both counts at zero there is no row at all, even though the list holds a goal
        // finished today.
        QVERIFY(!WinsRowText::make(0, 0, {closed("g-a", "done", today)}, today));
        // Neither goal can be the latest: one was done too long ago, and the other is dated today
        // but only paused. The row then falls back to the counts.
        const QList<ClosedGoal> old{closed("g-a", "done", "2026-02-20"), closed("g-p", "paused", today)};
        QCOMPARE(*WinsRowText::make(3, 1, old, today),
                 (WinsRowText{QStringLiteral("3 done \u00b7 1 paused"), std::nullopt}));
        // A count of zero is left out together with its separator.
        QCOMPARE(WinsRowText::make(0, 2, old, today)->text, QStringLiteral("2 paused"));

        // g-t and g-u share today's date, and g-t wins, being first both in the list and by id.
        // The goal dated tomorrow is passed over although its date is the highest.
        const QList<ClosedGoal> recent{
            closed("g-w", "done", "2026-02-26", "Edge"), closed("g-t", "done", today, "Today one"),
            closed("g-u", "done", today, "Second today"), closed("g-f", "done", "2026-03-05")};
        const auto row = WinsRowText::make(4, 0, recent, today);
        QCOMPARE(row->text, QStringLiteral("Latest: Today one, March 4"));
        QCOMPARE(row->latestGoalId, std::optional<QString>(QStringLiteral("g-t")));
        // The window's first day counts.
        QCOMPARE(WinsRowText::make(1, 0, {closed("g-w", "done", "2026-02-26", "Edge")}, today)->latestGoalId,
                 std::optional<QString>(QStringLiteral("g-w")));
        // The window is seven days with today included: February 26 to March 4. February 25 is one
        // day too early, so the row names no goal.
        QVERIFY(!WinsRowText::make(1, 0, {closed("g-w", "done", "2026-02-25", "Edge")}, today)->latestGoalId);
    }
};

VEZARU_TEST_MAIN(TestGoalTexts)
#include "tst_goaltexts.moc"
