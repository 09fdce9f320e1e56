/*
 * Checks the rules behind what a watch and its phone show and store: link status texts, the age
 * limit of an edit handoff, storage keys, route keys and the watch's home screen. The home tests
 * build small plans, goals and drafts with the helpers below, then compare the item, title or line
 * that results. Dates are passed in as text or through a manual clock, so no result depends on the
 * day the tests run. Table-driven tests get their rows from the method of the same name ending in
 * _data, which Qt Test calls first.
 */
#include "TestMain.h"
#include "base/Config.h"
#include "decisions/EditHandoff.h"
#include "devices/WatchHome.h"
#include "devices/WatchLinkStatus.h"
#include "devices/WatchRecord.h"
#include "devices/WatchRoute.h"

#include <QTest>

#include <tuple>

#include <limits>

using Kind = WatchLinkStatus::Kind;

namespace {
// Each tuple is id, status and day, and an empty day means no date. Tasks keep the order given,
// which finishesWeek() relies on when it changes a task by index.
Plan planOf(const QList<std::tuple<const char *, const char *, const char *>> &steps)
{
    Plan plan;
    plan.id = "g1";
    for (const auto &[id, status, day] : steps) {
        GoalTask task;
        task.id = id;
        task.status = status;
        task.day = day;
        plan.tasks.append(task);
    }
    return plan;
}
// The default creation time lies two hours before the clock in firstItem(), on the same UTC day,
// so a draft counts as written today unless a caller passes another time.
Approval email(const char *id, const QString &body, const char *to = "sam@example.com",
               const char *created = "2025-03-07T08:00:00Z")
{
    Approval a;
    a.id = id;
    a.type = "gmail_send";
    a.created = created;
    a.args = {{"to", QString::fromLatin1(to)}, {"subject", "Hello"}, {"body", body}};
    return a;
}

// Gives exactly n distinct words with single spaces, such as "w0 w1 w2" for 3, so tests can sit on
// either side of a word limit.
QString words(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("w%1").arg(i);
    return list.join(u' ');
}

HomeGoal crewGoal(const char *id, const char *title, const char *helper)
{
    HomeGoal g;
    g.id = id;
    g.title = title;
    g.helper.name = helper;
    return g;
}
} // namespace
// Lets QVariant hold the status, which the table in linkStatusTexts_data() needs for its first
// column.
Q_DECLARE_METATYPE(WatchLinkStatus)

class TestWatchRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void linkStatusNames()
    {
        for (Kind kind : {Kind::failed, Kind::noWatch, Kind::appNotInstalled, Kind::waitingForUnlock, Kind::signingIn,
                          Kind::signedIn, Kind::signedOut}) {
            // This also shows that of(Kind::failed) carries an empty message, since equality
            // compares messages and the name alone restores it.
            const auto status = WatchLinkStatus::of(kind);
            QCOMPARE(WatchLinkStatus::fromName(status.name()), status);
        }
        // The name leaves the message out, so a failure read back by name has lost its text. Names
        // are matched with exact case, and an unknown one gives no status rather than a default.
        QCOMPARE(WatchLinkStatus::failed("boom").name(), QStringLiteral("failed"));
        QCOMPARE(WatchLinkStatus::fromName("failed"), WatchLinkStatus::failed(QString()));
        QCOMPARE(WatchLinkStatus::fromName("Failed"), std::nullopt);
        QCOMPARE(WatchLinkStatus::fromName(""), std::nullopt);
        QVERIFY(!(WatchLinkStatus::failed("a") == WatchLinkStatus::failed("b")));
    }

    // Columns pair the phone's text with the watch's title, explanation and button for one status.
    // Only the signed-out and failed rows offer a button.
    void linkStatusTexts_data()
    {
        QTest::addColumn<WatchLinkStatus>("status");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("watchDetail"); // "-" for none
        QTest::addColumn<QString>("button"); // "-" for none
        // The phone has nothing to say without a watch, yet the watch title is the same as for a
        // missing app.
        QTest::newRow("no watch") << WatchLinkStatus::of(Kind::noWatch) << ""
                                  << "Open Vezaru on your iPhone"
                                  << "-"
                                  << "-";
        QTest::newRow("not installed") << WatchLinkStatus::of(
            Kind::appNotInstalled) << "Vezaru is not on your Apple Watch yet. Add it from the Watch app on this iPhone."
                                       << "Open Vezaru on your iPhone"
                                       << "-"
                                       << "-";
        QTest::newRow("waiting for unlock") << WatchLinkStatus::of(Kind::waitingForUnlock)
                                            << "Your Apple Watch signs in the next time you open Vezaru here."
                                            << "Unlock Vezaru on your iPhone"
                                            << "Open Vezaru on your iPhone and unlock it. This Watch signs in then."
                                            << "-";
        QTest::newRow("signing in") << WatchLinkStatus::of(Kind::signingIn) << "Signing in your Apple Watch..."
                                    << "Signing in"
                                    << "Signing in through your iPhone..."
                                    << "-";
        // Only the phone's text tells this state from signing in; the watch's title and
        // explanation are the same for both.
        QTest::newRow("signed in")
            << WatchLinkStatus::of(Kind::signedIn)
            << "Your Apple Watch is signed in. It shows your drafts, your next steps and your conversation."
            << "Signing in"
            << "Signing in through your iPhone..."
            << "-";
        QTest::newRow("signed out") << WatchLinkStatus::of(Kind::signedOut)
                                    << "Your Apple Watch is signed out. That happens when it is signed out from "
                                       "another device, or after 30 days without opening Vezaru on it."
                                    << "Signed out"
                                    << "This Watch was signed out. To sign it in again, open Vezaru on your iPhone, "
                                       "then Account, then Sign in on Apple Watch."
                                    << "Sign in on Apple Watch";
        // The message becomes the phone's text unchanged, even when empty. The watch shows a fixed
        // sentence instead, as the next row confirms with a message that is not empty.
        QTest::newRow("failed, empty message")
            << WatchLinkStatus::failed(QString()) << ""
            << "Not signed in yet"
            << "Your iPhone could not sign in this Watch just now. It tries again the next time you open Vezaru there."
            << "Try again";
        QTest::newRow("failed with message")
            << WatchLinkStatus::failed("No luck.") << "No luck."
            << "Not signed in yet"
            << "Your iPhone could not sign in this Watch just now. It tries again the next time you open Vezaru there."
            << "Try again";
    }
    void linkStatusTexts()
    {
        QFETCH(WatchLinkStatus, status);
        QFETCH(QString, detail);
        QFETCH(QString, title);
        QFETCH(QString, watchDetail);
        QFETCH(QString, button);
        QCOMPARE(status.detail(), detail);
        QCOMPARE(status.watchTitle(), title);
        // Turns a missing text into the "-" used in the table, so optional and plain texts can
        // share string columns.
        QCOMPARE(status.watchDetail().value_or("-"), watchDetail);
        QCOMPARE(status.watchButton().value_or("-"), button);
    }

    void editHandoff()
    {
        const QDateTime now = QDateTime::fromString("2025-03-07T10:00:00Z", Qt::ISODate);
        // The handoff carries its time as seconds in a double, which can therefore also be
        // missing, infinite, not a number or far out of range.
        const double nowSeconds = double(now.toSecsSinceEpoch());
        QCOMPARE(EditHandoff::sentAt(std::nullopt, now), now);
        // A value that is no usable time is replaced by now, and so is one in the future: an hour
        // ahead does not extend the handoff's life.
        QCOMPARE(EditHandoff::sentAt(std::numeric_limits<double>::infinity(), now), now);
        QCOMPARE(EditHandoff::sentAt(std::numeric_limits<double>::quiet_NaN(), now), now);
        QCOMPARE(EditHandoff::sentAt(nowSeconds + 3600, now), now);
        QCOMPARE(EditHandoff::sentAt(nowSeconds - 30, now), now.addSecs(-30));
        // This value is finite, so it must not fall back to now as infinity does; that would make
        // a very old handoff look new.
        QVERIFY(!EditHandoff::isFresh(EditHandoff::sentAt(-1e300, now), now)); // absurdly old stays old
        // The limit is 600 seconds and excludes its end: 599.9 seconds old is fresh, exactly 600
        // is not. It matches the 10 minutes promised in the watch's line below, so the two have to
        // change together.
        QVERIFY(EditHandoff::isFresh(now.addMSecs(-599900), now));
        QVERIFY(!EditHandoff::isFresh(now.addSecs(-600), now));
        // Unlike sentAt(), the freshness test does not clamp a time ahead of now; a minute ahead
        // simply counts as fresh.
        QVERIFY(EditHandoff::isFresh(now.addSecs(60), now));
        QCOMPARE(Handoff::editDraftType(), QString::fromLatin1(Config::bundleID) + ".edit-draft");
        QVERIFY(EditHandoff::watchLine(true).startsWith("Open Vezaru on your iPhone in the next 10 minutes."));
        QVERIFY(EditHandoff::watchLine(false).startsWith("Your iPhone is not in reach."));
    }

    // The key ends in the last folder name of the URL, reduced to plain letters, digits and
    // hyphens. Changing this reduction would change the key, and a record saved under the old one
    // would no longer be found.
    void recordKeys_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::newRow("letters, digits, underscore, space") << "file:///data/Group 7_ab"
                                                            << "watch-session.v2.Group7ab";
        QTest::newRow("hyphen kept") << "file:///data/abc-123"
                                     << "watch-session.v2.abc-123";
        // The path is resolved before its last part is taken: "abc/x/.." becomes "abc", where the
        // raw last part would be ".." and leave nothing.
        QTest::newRow("dot segments resolved") << "file:///data/abc/x/.."
                                               << "watch-session.v2.abc";
        QTest::newRow("trailing slash") << "file:///data/abc/"
                                        << "watch-session.v2.abc";
        // Accented letters, underscore and dot are dropped, so nothing remains and the key falls
        // back to the form without a suffix.
        QTest::newRow("nothing allowed") << QString::fromUtf8("file:///data/\u00e9\u00e8_.") << "watch-session.v1";
        // A name of 100 characters is cut to its first 64.
        QTest::newRow("long") << "file:///" + QString(100, u'x') << "watch-session.v2." + QString(64, u'x');
    }
    void recordKeys()
    {
        QFETCH(QString, url);
        QFETCH(QString, key);
        QCOMPARE(WatchRecord::key(WatchRecord::suffix(QUrl(url))), key);
    }
    void recordKeysWithoutSuffix()
    {
        // A missing suffix and an empty one give the same plain key, so the result never ends in a
        // bare dot.
        QCOMPARE(WatchRecord::key(std::nullopt), QStringLiteral("watch-session.v1"));
        QCOMPARE(WatchRecord::key(QString()), QStringLiteral("watch-session.v1"));
        QCOMPARE(WatchRecord::key(QStringLiteral("a-1")), QStringLiteral("watch-session.v2.a-1"));
        QCOMPARE(WatchRecord::suffix(std::nullopt), std::nullopt);
    }

    void routes()
    {
        // The exact prefix "goal:" decides the kind. With an empty id it still means a goal, while
        // "Goal:g1" with a capital is taken whole as a draft id.
        QCOMPARE(WatchRoute::fromKey("goal:g1"), WatchRoute::goal("g1"));
        QCOMPARE(WatchRoute::fromKey("goal:"), WatchRoute::goal(""));
        QCOMPARE(WatchRoute::fromKey("Goal:g1"), WatchRoute::draft("Goal:g1"));
        QCOMPARE(WatchRoute::goalKey("g1"), QStringLiteral("goal:g1"));
        QCOMPARE(WatchRoute::draft("p9").key(), QStringLiteral("p9"));
    }

    void homeTitles()
    {
        // Zero and negative counts share one text. One and nine are spelled out, while 12 appears
        // in digits.
        QCOMPARE(WatchHome::title(0), QStringLiteral("Nothing today"));
        QCOMPARE(WatchHome::title(-3), QStringLiteral("Nothing today"));
        QCOMPARE(WatchHome::title(1), QStringLiteral("One today"));
        QCOMPARE(WatchHome::title(9), QStringLiteral("Nine today"));
        QCOMPARE(WatchHome::title(12), QStringLiteral("12 today"));
        // Words are separated by runs of whitespace of mixed kinds, so tabs, blank lines and outer
        // spaces add nothing to the count.
        QCOMPARE(WatchHome::wordCount("  one\ttwo\n\nthree  "), 3);
        QCOMPARE(WatchHome::wordCount(" \n "), 0);
    }

    void progressLines_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("line");
        const QString dot = QString::fromUtf8(" \u00b7 ");
        // With no steps the due date is ignored, even though it is today here; otherwise the line
        // would read "0 of 0".
        QTest::newRow("no steps") << 0 << 0 << "2025-03-07"
                                  << "The plan is on its way";
        QTest::newRow("due today") << 1 << 4 << "2025-03-07"
                                   << "1 of 4" + dot + "today";
        QTest::newRow("tomorrow") << 1 << 4 << "2025-03-08"
                                  << "1 of 4" + dot + "1 day";
        // From 7 March to 5 June is 24 + 30 + 31 + 5 = 90 days, the last count given in days. One
        // day more switches the text to months.
        QTest::newRow("90 days") << 1 << 4 << "2025-06-05"
                                 << "1 of 4" + dot + "90 days";
        QTest::newRow("91 days") << 1 << 4 << "2025-06-06"
                                 << "1 of 4" + dot + "3 months";
        // A passed date and an unreadable one both leave just the step count, with no separator at
        // the end.
        QTest::newRow("overdue") << 1 << 4 << "2025-03-06"
                                 << "1 of 4";
        QTest::newRow("unreadable") << 1 << 4 << "soon"
                                    << "1 of 4";
    }
    void progressLines()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, due);
        QFETCH(QString, line);
        QCOMPARE(WatchHome::progressLine(done, total, due, "2025-03-07"), line);
    }

    void firstItem()
    {
        // The clock object below receives this one's address, so it is declared first and is
        // destroyed last.
        ManualClock now(QDateTime::fromString("2025-03-07T10:00:00Z", Qt::ISODate));
        const ClientClock clock(QTimeZone::utc(), &now);
        HomePayload crew;
        // Two goals share the id g1 on purpose: the expectations below name House and Pip, so the
        // first match has to win.
        crew.goals = {crewGoal("g1", "House", "Pip"), crewGoal("g1", "Shadow", "Other")};
        crew.viewer.facesOn = false;
        // Goals alone produce nothing; the result comes from the list of items, which is still
        // empty.
        QCOMPARE(WatchHome::first(crew, {}, clock), WatchFirst::nothing());

        // A draft that is not listed is passed over.
        crew.chief.items = {HomeItem{HomeItem::Approval{"gone", std::nullopt, ""}}, HomeItem{HomeItem::Setup{"g1"}}};
        QCOMPARE(WatchHome::first(crew, {}, clock), WatchFirst::setup("g1", "Answer the questions on your iPhone."));
        // The helper's name appears only when faces are on; with them off, the same item gives the
        // neutral sentence above.
        crew.viewer.facesOn = true;
        QCOMPARE(WatchHome::first(crew, {}, clock).line, QStringLiteral("Answer Pip's questions on your iPhone."));

        crew.chief.items = {HomeItem{HomeItem::Approval{"p1", std::nullopt, ""}}};
        // 40 words is the most a short approval may have. The body is trimmed first, so the outer
        // spaces and line break neither count nor show.
        QCOMPARE(WatchHome::first(crew, {email("p1", "  " + words(40) + "\n")}, clock),
                 WatchFirst::shortApproval("p1", "sam@example.com", words(40)));
        QCOMPARE(WatchHome::first(crew, {email("p1", words(41))}, clock), WatchFirst::longApproval("p1", words(41)));
        // The first line is the first one with text, without the carriage return that would
        // otherwise remain after splitting at the line feed.
        QCOMPARE(WatchHome::first(crew, {email("p1", "\n\nFirst line\r\n\n" + words(41))}, clock).firstLine,
                 QStringLiteral("First line"));
        // A body of only whitespace has zero words but must not pass as short; it becomes a long
        // approval with a stock sentence, as there is nothing to read before approving.
        QCOMPARE(WatchHome::first(crew, {email("p1", " \n ")}, clock),
                 WatchFirst::longApproval("p1", "A draft is ready for your approval."));
        // Written yesterday about "today": read it on the phone however short.
        QCOMPARE(
            WatchHome::first(crew, {email("p1", "See you today", "sam@example.com", "2025-03-06T08:00:00Z")}, clock),
            WatchFirst::longApproval("p1", "See you today"));

        // A chat draft keeps its recipient in "channel" and its text in "text", not in "to" and
        // "body" as the email does, so both have to be looked up by type.
        Approval chat;
        chat.id = "p2";
        chat.type = "slack_send_message";
        chat.args = {{"channel", "#team"}, {"text", "Shipped."}};
        crew.chief.items = {HomeItem{HomeItem::Approval{"p2", std::nullopt, ""}}};
        QCOMPARE(WatchHome::first(crew, {chat}, clock), WatchFirst::shortApproval("p2", "#team", "Shipped."));

        // The item carries only the goal's id; its title, House, is looked up among the goals.
        // Waiting for something gives the button "It came in", an ordinary step "Done".
        crew.chief.items = {HomeItem{HomeItem::Waiting{"g1", "t2", "Quote", "", "Sam", ""}}};
        QCOMPARE(WatchHome::first(crew, {}, clock), WatchFirst::step("g1", "t2", "Quote", "House", "It came in"));
        // No goal has the id g9, so the goal title stays empty and the step is still shown.
        crew.chief.items = {HomeItem{HomeItem::Step{"g9", "t1", "Book", "", false, std::nullopt}}};
        QCOMPARE(WatchHome::first(crew, {}, clock), WatchFirst::step("g9", "t1", "Book", "", "Done"));
    }

    void focusSteps()
    {
        HomeGoal goal = crewGoal("g1", "House", "");
        goal.coming = {"t2", "t3"};
        QCOMPARE(WatchHome::focusStep(goal), QStringLiteral("t2"));
        // A late step goes before the upcoming ones; without such a top, the first entry in coming
        // is used.
        goal.top = GoalTop::late("t1");
        QCOMPARE(WatchHome::focusStep(goal), QStringLiteral("t1"));
        // Planning names no step, and with coming emptied as well there is nothing to focus on.
        goal.top = GoalTop::planning();
        goal.coming.clear();
        QCOMPARE(WatchHome::focusStep(goal), std::nullopt);
    }

    void stepCounts()
    {
        const Plan plan = planOf({{"a", "done", ""}, {"b", "open", ""}, {"c", "skipped", ""}, {"d", "done", ""}});
        // The skipped step leaves the total too: of four tasks, two are done out of three that
        // count.
        QCOMPARE(WatchHome::counts(plan), (WatchHome::Counts{2, 3}));
    }

    void finishesWeek()
    {
        // Week of Monday 3 to Sunday 9 March 2025; today is Wednesday 5.
        const QString today = "2025-03-05";
        // Only "last" is open within the week. The steps on 2 and 10 March fall just outside it,
        // "odd" has a day that is not written as a full ISO date, and "gone" is skipped, so none
        // of them stands in the way.
        Plan plan = planOf({{"last", "open", "2025-03-09"},
                            {"mon", "done", "2025-03-03"},
                            {"prev", "open", "2025-03-02"},
                            {"next", "open", "2025-03-10"},
                            {"odd", "open", "2025-3-04"},
                            {"gone", "skipped", "2025-03-04"}});
        QVERIFY(WatchHome::finishesWeek(plan, "last", today));
        QVERIFY(!WatchHome::finishesWeek(plan, "mon", today)); // already done
        QVERIFY(!WatchHome::finishesWeek(plan, "prev", today)); // last week's
        QVERIFY(!WatchHome::finishesWeek(plan, "missing", today));
        // Index 1 is the Monday step. Once it is open again, finishing the Sunday step no longer
        // completes the week.
        plan.tasks[1].status = "open";
        QVERIFY(!WatchHome::finishesWeek(plan, "last", today)); // another open step this week
        QVERIFY(!WatchHome::finishesWeek(plan, "last", "soon"));
    }

    void tickLines()
    {
        // tickLine() takes the plan as it was before the tick and adds the step itself: two done
        // plus "c" gives 3 of 6.
        const Plan twoOfSix = planOf({{"a", "done", ""},
                                      {"b", "done", ""},
                                      {"c", "open", ""},
                                      {"d", "open", ""},
                                      {"e", "open", ""},
                                      {"f", "open", ""}});
        QCOMPARE(WatchHome::tickLine(twoOfSix, "c", ""), QStringLiteral("Done. 3 of 6. Halfway."));
        // A note as third argument suppresses the halfway remark but not the count.
        QCOMPARE(WatchHome::tickLine(twoOfSix, "c", "a note"), QStringLiteral("Done. 3 of 6."));
        // Ticking a step that is already done does not count it twice, and without progress there
        // is no remark.
        QCOMPARE(WatchHome::tickLine(twoOfSix, "a", ""), QStringLiteral("Done. 2 of 6.")); // already done
        const Plan twoOfFive
            = planOf({{"a", "done", ""}, {"b", "done", ""}, {"c", "open", ""}, {"d", "open", ""}, {"e", "open", ""}});
        // Halfway means exactly half: 3 of 5 goes from below half to above it without ever meeting
        // it, so nothing is added.
        QCOMPARE(WatchHome::tickLine(twoOfFive, "c", ""), QStringLiteral("Done. 3 of 5."));
        const Plan threeOfSix = planOf({{"a", "done", ""},
                                        {"b", "done", ""},
                                        {"c", "done", ""},
                                        {"d", "open", ""},
                                        {"e", "open", ""},
                                        {"f", "open", ""}});
        QCOMPARE(WatchHome::tickLine(threeOfSix, "d", ""), QStringLiteral("Done. 4 of 6.")); // past halfway already
    }

    void weekDays()
    {
        // Weeks begin on Monday, so Sunday the 9th belongs to the week of the 3rd and a Monday is
        // its own start.
        QCOMPARE(WatchHome::weekStart("2025-03-09"), QStringLiteral("2025-03-03")); // Sunday
        QCOMPARE(WatchHome::weekStart("2025-03-03"), QStringLiteral("2025-03-03")); // Monday
        QCOMPARE(WatchHome::weekStart("2025-03-05"), QStringLiteral("2025-03-03"));
        // Month and day need two digits; the short form gives no result instead of a guess.
        QCOMPARE(WatchHome::weekStart("2025-3-5"), std::nullopt);
        // The difference is second minus first, negative when the second date is earlier. It
        // carries across a year's end, and a day that does not exist, such as 30 February, gives
        // no number.
        QCOMPARE(WatchHome::days("2025-03-07", "2025-03-01"), -6);
        QCOMPARE(WatchHome::days("2024-12-31", "2025-01-01"), 1);
        QCOMPARE(WatchHome::days("2025-02-30", "2025-03-01"), std::nullopt);
    }
};

// The class uses Q_OBJECT in a .cpp file, so moc's output is included here, after its definition.
VEZARU_TEST_MAIN(TestWatchRules)
#include "tst_watchrules.moc"
