/*
 * Checks the exact wording and ordering that HomeCopy gives for goals, home items, calendar events
 * and week counts, with GoalStatus words and initials alongside. Helpers in the unnamed namespace
 * decode short JSON objects or build home items; the _data slots pair such inputs with the
 * expected text, and the slot of the same name then runs once per row. Dates are passed in as
 * text, or come from a manual clock in the event test, so results do not depend on the day the
 * tests run. The tests share only constants and helpers, so their order does not matter.
 */
#include "PayloadFixtures.h"
#include "TestMain.h"
#include "goals/Plan.h"
#include "home/CalendarEvent.h"
#include "home/HomeCopy.h"

#include <QTest>

// Qt Test keeps column values in QVariants, so the type must be known to the meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(GoalProgress)

namespace {

// Tuesday 3 March 2026.
const QString today = QStringLiteral("2026-03-03");

GoalProgress progressOf(const QByteArray &json)
{
    return *decodeJson<GoalProgress>(json);
}

// Stops the whole run on a literal that does not decode, and prints it. A typing slip in a fixture
// then shows up as itself and not as a puzzling wrong sentence later.
HomeGoal goalOf(const QByteArray &json)
{
    auto goal = decodeJson<HomeGoal>(json);
    // qFatal does not return, so the dereference below is reached with a decoded goal only.
    if (!goal)
        qFatal("goal does not decode: %s", json.constData());
    return *goal;
}

// Reduces goals to their ids in list order, so that a failed comparison in homeOrder points at the
// goal that is out of place.
QStringList idsOf(const QList<HomeGoal> &goals)
{
    QStringList ids;
    for (const HomeGoal &goal : goals)
        ids.append(goal.id);
    return ids;
}

// Builds a step with a fixed title, because the ordering and filtering tests look at the goal, the
// task and the day. The day matters to liveItems, which compares it with the plan.
HomeItem stepItem(const QString &goal, const QString &task, const QString &day)
{
    return HomeItem{HomeItem::Step{goal, task, QStringLiteral("A step"), day, false, std::nullopt}};
}

// Builds an approval. The goal is optional since a draft may belong to none; homeOrder and
// liveItems both use such a draft.
HomeItem draftItem(const QString &pid, std::optional<QString> goal)
{
    return HomeItem{HomeItem::Approval{pid, std::move(goal), QString()}};
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake. Names and types in addColumn must match those in QFETCH, or the fetch fails when
// the test runs.
class TestHomeSentences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One due day feeds three wordings: the goal line, the clause and the spoken sentence. Rows
    // sit on the edges where the wording changes, counted from Tuesday 3 March 2026.
    void dueWords_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("spoken"); // the summary's due sentence
        QTest::newRow("today") << today << "with Mara · by today"
                               << "due today"
                               << "Due today.";
        QTest::newRow("tomorrow") << "2026-03-04"
                                  << "with Mara · by tomorrow"
                                  << "due tomorrow"
                                  << "Due tomorrow.";
        // Two days is where the countdown begins. Today and tomorrow are said as words, with
        // neither a date nor a count.
        QTest::newRow("two days") << "2026-03-05"
                                  << "with Mara · by Thursday, March 5 · 2 days to go"
                                  << "due Thursday, March 5, in 2 days"
                                  << "Due in 2 days.";
        QTest::newRow("45 days") << "2026-04-17"
                                 << "with Mara · by Friday, April 17 · 45 days to go"
                                 << "due Friday, April 17, in 45 days"
                                 << "Due in 45 days.";
        // March has 28 days left after the 3rd, so 28 + 30 + 31 + 1 = 90 days to June 1. This is
        // the last row still counted in days.
        QTest::newRow("90 days still counts days") << "2026-06-01"
                                                   << "with Mara · by Monday, June 1 · 90 days to go"
                                                   << "due Monday, June 1, in 90 days"
                                                   << "Due in 90 days.";
        // One day more switches to months, and the date itself stays in the text.
        QTest::newRow("91 days are 3 months") << "2026-06-02"
                                              << "with Mara · by Tuesday, June 2 · 3 months to go"
                                              << "due Tuesday, June 2, in 3 months"
                                              << "Due in 3 months.";
        // This row and the next fix the rounding. 106 / 30 is 3.53 and would round to 4, so a
        // plain 30-day month does not fit; with a mean month of about 30.44 days, 106 gives 3.48
        // and 107 gives 3.52, hence 3 and 4.
        QTest::newRow("106 days are 3 months") << "2026-06-17"
                                               << "with Mara · by Wednesday, June 17 · 3 months to go"
                                               << "due Wednesday, June 17, in 3 months"
                                               << "Due in 3 months.";
        QTest::newRow("107 days are 4 months") << "2026-06-18"
                                               << "with Mara · by Thursday, June 18 · 4 months to go"
                                               << "due Thursday, June 18, in 4 months"
                                               << "Due in 4 months.";
        // A past day turns to the past tense and loses its countdown, even when it is only one day
        // back.
        QTest::newRow("a day back") << "2026-03-02"
                                    << "with Mara · was due Monday, March 2"
                                    << "was due Monday, March 2"
                                    << "Was due Monday, March 2.";
        QTest::newRow("no due day") << ""
                                    << "with Mara"
                                    << ""
                                    << "";
        // Month and day lack their leading zeros. Such a date is treated like a missing one: the
        // line keeps the helper and the clause stays empty.
        QTest::newRow("malformed") << "2026-3-5"
                                   << "with Mara"
                                   << ""
                                   << "";
    }
    void dueWords()
    {
        QFETCH(QString, due);
        QFETCH(QString, named);
        QFETCH(QString, clause);
        QFETCH(QString, spoken);
        QCOMPARE(HomeCopy::dueLine(due, QStringLiteral("Mara"), today, true), named);
        // Derives the unnamed form by cutting up to and including the first separator: "with Mara
        // · by today" becomes "by today". With no separator indexOf gives -1 and the cut yields a
        // meaningless tail, which is why the next check tests for an empty clause first.
        const QString anonymous = named.mid(named.indexOf(QStringLiteral(" · ")) + 3);
        QCOMPARE(HomeCopy::dueLine(due, QStringLiteral("Mara"), today, false),
                 clause.isEmpty() ? QString() : anonymous);
        // The last argument decides whether the person is put in front of the clause. The two are
        // joined by a comma and not by the middle dot of dueLine, and without a clause "with Ann"
        // stands alone.
        QCOMPARE(HomeCopy::dueClause(due, QStringLiteral("Ann"), today, false), clause);
        QCOMPARE(HomeCopy::dueClause(due, QStringLiteral("Ann"), today, true),
                 clause.isEmpty() ? QStringLiteral("with Ann") : QStringLiteral("with Ann, ") + clause);
        HomeGoal goal = goalOf(R"({"id":"g-trip","title":"Plan the trip","helper":{"name":"Mara"},
                                   "status":{"word":"needs"},"progress":{"state":"open","done":3,"segments":4}})");
        // Set after decoding, so that one JSON literal serves every row, the malformed date
        // included.
        goal.dueDate = due;
        // The due sentence comes last in the summary, so a goal without a usable date must give
        // exactly this head with no trailing space.
        const QString head = QStringLiteral("Plan the trip. Helper Mara. Needs you. 3 of 4 done.");
        QCOMPARE(HomeCopy::goalSummary(goal, true, today), spoken.isEmpty() ? head : head + u' ' + spoken);
    }

    // Each row gives the visible line and the spoken sentence for the same progress. They differ
    // on purpose: the sentence ends in a full stop, leaves out the tail after the dot, and may
    // count against another total.
    void progress_data()
    {
        QTest::addColumn<GoalProgress>("progress");
        QTest::addColumn<QString>("halfway");
        QTest::addColumn<bool>("lastStep");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("sentence");
        // Amounts replace step counts for a money goal, and the missed state puts "Stopped at"
        // before them.
        QTest::newRow("money stopped") << progressOf(
            R"({"measure":"money","state":"missed","money":{"logged":1200,"target":5000,"currency":""}})")
                                       << "" << false << "Stopped at $1,200 of $5,000"
                                       << "Stopped at $1,200 of $5,000.";
        // A halfway day and the last-step flag are both given and both ignored: no tail is added
        // to an amount.
        QTest::newRow("money in pounds") << progressOf(
            R"({"measure":"money","money":{"logged":1850,"target":3000,"currency":"GBP"}})")
                                         << "2026-02-01" << true << u"\u00A31,850 of \u00A33,000"_qs
                                         << u"\u00A31,850 of \u00A33,000."_qs;
        // The money measure alone is not enough. Without a money object the text falls back to
        // counting steps.
        QTest::newRow("money without record") << progressOf(R"({"measure":"money","done":1,"total":2,"segments":2})")
                                              << "" << false << "1 of 2 steps done"
                                              << "1 of 2 steps.";
        // The met state settles the text. The last-step flag is true here and still adds nothing.
        QTest::newRow("met") << progressOf(R"({"state":"met","done":4,"total":4})") << "" << true << "Done"
                             << "Done.";
        QTest::newRow("missed") << progressOf(R"({"state":"missed","done":2,"total":5})") << "" << false
                                << "Stopped at 2 of 5"
                                << "Stopped at 2 of 5.";
        // With the state open, both texts count against segments: 3 of 4, although total is 3 and
        // equals done. The word "steps" is dropped as well.
        QTest::newRow("open") << progressOf(R"({"state":"open","done":3,"total":3,"segments":4})") << "" << false
                              << "3 of 4 done"
                              << "3 of 4 done.";
        // The noun follows the total and not the number done, so 0 of 1 takes the singular "step".
        QTest::newRow("one step") << progressOf(R"({"done":0,"total":1})") << "" << false << "0 of 1 step done"
                                  << "0 of 1 step.";
        // An empty object must decode too. With nothing to count, the text speaks of the plan and
        // does not say "0 of 0".
        QTest::newRow("no plan yet") << progressOf(R"({})") << "" << false << "The plan is on its way"
                                     << "The plan is on its way.";
        // All three tails could apply: growth, a halfway day and the last step. Only the growth is
        // shown, so the order of those checks matters.
        QTest::newRow("grew wins over last step") << progressOf(R"({"done":3,"total":4,"grew":{"by":1}})")
                                                  << "2026-02-01" << true << "3 of 4 steps done · plan grew by 1 step"
                                                  << "3 of 4 steps.";
        // All 4 steps are done but there are 5 segments, so what remains is not a step. The
        // last-step flag therefore gives "the answer is left" here and "one step left" in the next
        // row.
        QTest::newRow("the answer is left")
            << progressOf(R"({"state":"open","done":4,"total":4,"segments":5,"steps":{"done":4,"total":4}})") << ""
            << true << "4 of 5 done · the answer is left"
            << "4 of 5 done.";
        QTest::newRow("one step left") << progressOf(R"({"done":3,"total":4})") << "" << true
                                       << "3 of 4 steps done · one step left"
                                       << "3 of 4 steps.";
        QTest::newRow("halfway") << progressOf(R"({"done":2,"total":4})") << "2026-02-01" << false
                                 << "2 of 4 steps done · halfway"
                                 << "2 of 4 steps.";
        // Without a state the two texts part ways: the line uses segments, 2 of 6, and the
        // sentence uses total, 2 of 5.
        QTest::newRow("line counts segments, sentence counts total")
            << progressOf(R"({"done":2,"total":5,"segments":6})") << "" << false << "2 of 6 steps done"
            << "2 of 5 steps.";
    }
    void progress()
    {
        QFETCH(GoalProgress, progress);
        QFETCH(QString, halfway);
        QFETCH(bool, lastStep);
        QFETCH(QString, line);
        QFETCH(QString, sentence);
        QCOMPARE(HomeCopy::progressLine(progress, halfway, lastStep), line);
        QCOMPARE(HomeCopy::progressSentence(progress), sentence);
    }

    void money()
    {
        // A null currency falls back to dollars, and thousands are grouped.
        QCOMPARE(HomeCopy::money(1200, QString()), QStringLiteral("$1,200"));
        QCOMPARE(HomeCopy::money(80, QStringLiteral("EUR")), u"\u20AC80"_qs);
        // The minus sign goes before the symbol: "-$5", not "$-5".
        QCOMPARE(HomeCopy::money(-5, QStringLiteral("USD")), QStringLiteral("-$5"));
        // An unknown currency keeps the bare number, with no symbol guessed for it.
        QCOMPARE(HomeCopy::money(75, QStringLiteral("not a code")), QStringLiteral("75"));
    }

    void smallLines()
    {
        QCOMPARE(GoalStatus::waiting(QString(), QString()).word(), QStringLiteral("Waiting"));
        QCOMPARE(GoalStatus::waiting(QStringLiteral("Ann"), QString()).word(), QStringLiteral("Waiting on Ann"));
        // The text looks one step ahead: done 4 becomes 5. The total is 4, so it is raised to 5 as
        // well, which avoids "5 of 4".
        QCOMPARE(HomeCopy::doneOfNext(progressOf(R"({"done":4,"total":4,"segments":4})")),
                 QStringLiteral("Done. 5 of 5."));
        QCOMPARE(HomeCopy::doneOfNext(progressOf(R"({"done":2,"total":4,"segments":4})")),
                 QStringLiteral("Done. 3 of 4."));
        // For a money goal the outer done is an amount, 900 here. The count must come from the
        // nested steps object: 1 + 1 = 2 of 3.
        QCOMPARE(HomeCopy::doneOfNext(
                     progressOf(R"({"measure":"money","done":900,"steps":{"done":1,"total":3},"money":{}})")),
                 QStringLiteral("Done. 2 of 3."));
        // The person's name is used for the waiting kind. For a next step the number decides: 1
        // gives "The last step", while planning with 2 gives "Next step".
        QCOMPARE(HomeCopy::topLine(GoalTop::waiting("t"), QStringLiteral("Ann"), 3), QStringLiteral("Waiting on Ann"));
        QCOMPARE(HomeCopy::topLine(GoalTop::next("t"), QString(), 1), QStringLiteral("The last step"));
        QCOMPARE(HomeCopy::topLine(GoalTop::planning(), QString(), 2), QStringLiteral("Next step"));
        QCOMPARE(HomeCopy::topLine(GoalTop::outcome("met", "", false), QString(), 0), QStringLiteral("Needs you"));
        QCOMPARE(HomeCopy::topLine(GoalTop::none(), QString(), 0), QStringLiteral("Nothing left"));
        QCOMPARE(HomeCopy::topLine(GoalTop::missed(), QString(), 0), QStringLiteral("No, for now"));
        QCOMPARE(HomeCopy::nextUpLine(HomeNextUp{"g", "t", "Long run", "2026-03-09"}, QStringLiteral("Run 10 km")),
                 QStringLiteral("Next up: Long run, Monday, March 9 · Run 10 km"));
        // Without a goal title the separator goes too, so the line does not end in a dangling dot.
        QCOMPARE(HomeCopy::nextUpLine(HomeNextUp{"g", "t", "Long run", "2026-03-09"}, QString()),
                 QStringLiteral("Next up: Long run, Monday, March 9"));
        // Two weeks give no line even with the last flag set, while three do. The tail about the
        // best run shows for 6 against 6 with the flag set, and not for 3 against 5.
        QCOMPARE(HomeCopy::streakLine(GoalWeeks{2, 5, true}), std::nullopt);
        QCOMPARE(HomeCopy::streakLine(GoalWeeks{3, 5, false}), std::optional<QString>("3 good weeks in a row"));
        QCOMPARE(HomeCopy::streakLine(GoalWeeks{6, 6, true}),
                 std::optional<QString>("6 good weeks in a row · your best run"));
        // Zero minutes means that there is nothing to say, so the result is an empty optional and
        // not "About 0 minutes".
        QCOMPARE(HomeCopy::aboutMinutes(0), std::nullopt);
        QCOMPARE(HomeCopy::aboutMinutes(1), std::optional<QString>("About 1 minute"));
        // Prepares text for reading aloud: a spaced dot becomes a comma without a space before it,
        // and the arrows vanish without leaving a double space.
        QCOMPARE(HomeCopy::spoken(u"Due Friday · yours \u203A next\u203A"_qs),
                 QStringLiteral("Due Friday, yours next"));
        // A dot without spaces becomes a bare comma; no space is added after it.
        QCOMPARE(HomeCopy::spoken(u"a\u00B7b"_qs), QStringLiteral("a,b"));
    }

    void stepLines_data()
    {
        QTest::addColumn<QString>("day");
        // A plain int keeps the rows short. The test turns 0 into an empty optional before calling
        // stepLine, so 0 never reaches it as an estimate.
        QTest::addColumn<int>("estimate"); // 0: none
        QTest::addColumn<QString>("line");
        QTest::newRow("no estimate") << "2026-03-06" << 0 << "Due Friday · yours";
        // The full stop belongs to the estimate: rows that have one end in a full stop, those
        // without one do not.
        QTest::newRow("one minute") << "2026-03-06" << 1 << "Due Friday · yours · about 1 minute.";
        QTest::newRow("five minutes") << "2026-03-02" << 5 << "Was due Monday · yours · about 5 minutes.";
        // Text that is not a date gives "No day" and the owner is still shown.
        QTest::newRow("no valid day") << "someday" << 0 << "No day · yours";
    }
    void stepLines()
    {
        QFETCH(QString, day);
        QFETCH(int, estimate);
        QFETCH(QString, line);
        QCOMPARE(HomeCopy::stepLine(day, today, QStringLiteral("yours"),
                                    estimate ? std::optional<qint64>(estimate) : std::nullopt),
                 line);
    }

    void lastWeek_data()
    {
        QTest::addColumn<QString>("bestSince");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("line");
        const QString head = QStringLiteral("Last week: 7 steps done across 3 goals.");
        // The year is left out when it is the current one; the next row crosses into 2026 and so
        // must name 2025.
        QTest::newRow("same year") << "2025-03"
                                   << "2025-06-02" << head + " Your best week since March.";
        QTest::newRow("other year") << "2025-03"
                                    << "2026-01-05" << head + " Your best week since March 2025.";
        QTest::newRow("no today") << "2025-03"
                                  << "" << head + " Your best week since March.";
        // This row and the two after it hold values that are not a year and month. Only the
        // sentence about the best week is dropped, the head stays.
        QTest::newRow("month 13") << "2025-13"
                                  << "2025-06-02" << head;
        QTest::newRow("a word") << "March"
                                << "2025-06-02" << head;
        QTest::newRow("a full day") << "2025-03-01"
                                    << "2025-06-02" << head;
    }
    void lastWeek()
    {
        QFETCH(QString, bestSince);
        // Hides the file-level constant of the same name, so each row can set its own year.
        QFETCH(QString, today);
        QFETCH(QString, line);
        QCOMPARE(HomeCopy::lastWeekLine(HomeLastWeek{7, 3, true, bestSince}, today), std::optional(line));
    }

    void lastWeekNeedsAGoodWeek()
    {
        QCOMPARE(HomeCopy::lastWeekLine(std::nullopt, today), std::nullopt);
        // The counts match those in lastWeek, so the false flag alone suppresses the line.
        QCOMPARE(HomeCopy::lastWeekLine(HomeLastWeek{7, 3, false, {}}, today), std::nullopt);
        // Zero steps suppress the line even though the flag is true.
        QCOMPARE(HomeCopy::lastWeekLine(HomeLastWeek{0, 0, true, {}}, today), std::nullopt);
        // A single goal is written as the word "one", while the step count stays a digit.
        QCOMPARE(HomeCopy::lastWeekLine(HomeLastWeek{1, 1, true, {}}, today),
                 std::optional<QString>("Last week: 1 step done on one goal."));
    }

    void nextEvent()
    {
        // Stops time at 14:00 UTC on 3 March, when New York is still five hours behind. It is
        // declared before the clock that takes its address, so it is destroyed after it.
        ManualClock manual(QDateTime(QDate(2026, 3, 3), QTime(14, 0), Qt::UTC), QTimeZone("America/New_York"));
        const ClientClock clock(QTimeZone("America/New_York"), &manual);
        const auto event = [](const QString &summary, const QString &start, bool allDay = false) {
            return CalendarEvent::make(summary, summary, start, QString(), allDay);
        };
        // 14:00 UTC is 9:00 AM in New York.
        QCOMPARE(HomeCopy::nextLine({event("Standup", "2026-03-03T16:00:00Z")}, clock),
                 std::optional<QString>("Next: Standup at 11:00 AM"));
        // The window is two hours with its end included: 16:00:00 is accepted above, and one
        // second later is too late.
        QCOMPARE(HomeCopy::nextLine({event("Late", "2026-03-03T16:00:01Z")}, clock), std::nullopt);
        // The other end is open: an event that starts at this very moment is no longer next.
        QCOMPARE(HomeCopy::nextLine({event("Now", "2026-03-03T14:00:00Z")}, clock), std::nullopt);
        // Both kinds of all-day event are skipped: one with the flag set although its start has a
        // time inside the window, and one whose start is only a date.
        QCOMPARE(
            HomeCopy::nextLine({event("All day", "2026-03-03T15:00:00Z", true), event("Day", "2026-03-03")}, clock),
            std::nullopt);
        // The earliest start wins whatever the list order. "First" and "Tie" both start at 15:00
        // UTC, and the one listed earlier is kept.
        QCOMPARE(HomeCopy::nextLine({event("Second", "2026-03-03T15:30:00Z"), event("First", "2026-03-03T15:00:00Z"),
                                     event("Tie", "2026-03-03T15:00:00Z")},
                                    clock),
                 std::optional<QString>("Next: First at 10:00 AM"));
    }

    void owners_data()
    {
        QTest::addColumn<std::optional<QString>>("who");
        QTest::addColumn<QString>("label");
        QTest::newRow("nobody") << std::optional<QString>() << "yours";
        QTest::newRow("empty") << std::optional<QString>("") << "yours";
        // The person is known as "Ann", so "ann lee" matches although a surname follows and the
        // case differs. The helper's name is matched without regard to case as well.
        QTest::newRow("the person, any case") << std::optional<QString>("ann lee") << "yours";
        QTest::newRow("the helper") << std::optional<QString>("MARA") << "yours";
        // Anyone else is shown by the initials of the first two words; the third is ignored.
        QTest::newRow("someone else") << std::optional<QString>("jo park west") << "JP";
        // One word gives one letter here, whereas initials() gives two for a single word, as the
        // test for it shows.
        QTest::newRow("one word") << std::optional<QString>("jonas") << "J";
    }
    void owners()
    {
        QFETCH(std::optional<QString>, who);
        QFETCH(QString, label);
        QCOMPARE(HomeCopy::ownerLabel(who, QStringLiteral("Ann"), QStringLiteral("Mara")), label);
    }

    void initialsOfNames()
    {
        // A single word gives its first two letters; with more words it is the first letter of the
        // first two.
        QCOMPARE(initials(QStringLiteral("Mara")), QStringLiteral("MA"));
        // Runs of spaces count as one gap, and the next check does the same with a tab and a line
        // break. Splitting on single spaces would yield an empty word here.
        QCOMPARE(initials(QStringLiteral("mara  del sol")), QStringLiteral("MD"));
        QCOMPARE(initials(QStringLiteral("\tmara\ndel")), QStringLiteral("MD"));
        QCOMPARE(initials(QString()), QString());
    }

    void homeOrder()
    {
        // The input is deliberately out of order. Goals that need the person come before the rest;
        // those others go by due day, then by created, then by id, with undated goals last.
        // g-apr-b stands before g-apr-a with equal dates, so a sort that leaves ties alone would
        // fail.
        const QList<HomeGoal> goals{
            goalOf(R"({"id":"g-free","dueDate":"2026-03-04"})"),
            goalOf(R"({"id":"g-late","status":{"word":"needs"},"dueDate":"2026-09-01"})"),
            goalOf(R"({"id":"g-first","status":{"word":"needs"},"dueDate":"2026-12-01"})"),
            goalOf(R"({"id":"g-noitem","status":{"word":"needs"},"dueDate":"2026-03-05"})"),
            goalOf(R"({"id":"g-nodue"})"),
            goalOf(R"({"id":"g-may","dueDate":"2026-05-01"})"),
            goalOf(R"({"id":"g-apr-b","dueDate":"2026-04-01","created":"2026-01-02"})"),
            goalOf(R"({"id":"g-apr-a","dueDate":"2026-04-01","created":"2026-01-02"})"),
            goalOf(R"({"id":"g-apr-0","dueDate":"2026-04-01","created":"2026-01-01"})"),
        };
        // Items rank the goals that need the person: g-first leads g-late though it is due later,
        // and g-noitem follows since it has none. The draft for g-free does not lift it into that
        // group, and the draft without a goal has no effect.
        const QList<HomeItem> items{draftItem("dr-1", std::nullopt), stepItem("g-first", "t", today),
                                    draftItem("dr-2", QStringLiteral("g-free")), stepItem("g-late", "t", today),
                                    stepItem("g-first", "u", today)};
        QCOMPARE(idsOf(HomeCopy::homeOrder(goals, items)),
                 (QStringList{"g-first", "g-late", "g-noitem", "g-free", "g-apr-0", "g-apr-a", "g-apr-b", "g-may",
                              "g-nodue"}));
    }

    void liveItems()
    {
        // Three tasks cover the cases for a step: still open on the item's day, already done, and
        // moved to another day.
        const Plan plan = *decodeJson<Plan>(R"({"id":"g-a","tasks":[
            {"id":"open-same","day":"2026-03-03","status":"open"},
            {"id":"ticked","day":"2026-03-03","status":"done"},
            {"id":"moved","day":"2026-03-05","status":"open"}]})");
        // Against the plan a step survives only if its task is open on the same day. So ticked,
        // moved and the step of a goal without a plan are dropped, while the setup item stays
        // though g-new has no plan either.
        const QList<HomeItem> items{
            draftItem("dr-live", QStringLiteral("g-a")),
            draftItem("dr-gone", std::nullopt),
            stepItem("g-a", "open-same", today),
            stepItem("g-a", "ticked", today),
            stepItem("g-a", "moved", today),
            stepItem("g-missing", "x", today),
            HomeItem{HomeItem::Waiting{"g-a", "open-same", "t", today, "Ann", QString()}},
            HomeItem{HomeItem::Setup{"g-new"}},
        };
        const auto isLive = [](const QString &pid) { return pid == u"dr-live"; };
        QStringList kept;
        for (const HomeItem &item : HomeCopy::liveItems(items, QList<Plan>{plan}, isLive))
            kept.append(item.id());
        // Survivors keep their input order. The letter before the colon tells a step from a
        // waiting item, so both can refer to the same task without sharing an id.
        QCOMPARE(kept, (QStringList{"a:dr-live", "s:g-a/open-same", "w:g-a/open-same", "u:g-new"}));

        kept.clear();
        // An empty optional means that plans are not known, which differs from a list lacking one
        // goal's plan. Drafts are still filtered: 8 items less dr-gone leaves 7.
        for (const HomeItem &item : HomeCopy::liveItems(items, std::nullopt, isLive))
            kept.append(item.id());
        QCOMPARE(kept.size(), 7); // without plans every step stays
    }
};

// The .moc include has to stay below the class: a Q_OBJECT class defined in a source file needs
// its generated code in the same file, after the full definition.
VEZARU_TEST_MAIN(TestHomeSentences)
#include "tst_homesentences.moc"
