/*
 * Checks, down to the last character, the short texts shown in widgets, on the lock screen and
 * watch, in the menu bar and in the device list, and also the routes of deep links. Cases measure
 * from one fixed now and pass time zone and locale in where the words need them, so results don't
 * depend on the machine. Small builders make the snapshots, which go to the word functions
 * directly or, for the menu bar, together with the states of two stores. Age matters in many rows:
 * from thirty minutes on, a snapshot's time is added to its text.
 */
#include "TestMain.h"
#include "devices/LockScreenWords.h"
#include "devices/DevicesListModel.h"
#include "devices/MenuBarStatus.h"
#include "devices/WidgetWords.h"
#include "session/DeepLink.h"

#include <QTest>

using Due = WidgetSnapshot::Due;
using PhaseKind = MenuBarStatus::Phase::Kind;
using Family = LockScreenWords::Family;
// QtTest columns carry values through the meta-type system, so the custom types used with
// addColumn and QFETCH are declared here. The macro has to stand at global scope, which is why it
// comes before the unnamed namespace.
Q_DECLARE_METATYPE(Due)
Q_DECLARE_METATYPE(WidgetSnapshot)
Q_DECLARE_METATYPE(std::optional<WidgetSnapshot>)
Q_DECLARE_METATYPE(std::optional<DataState>)
Q_DECLARE_METATYPE(PhaseKind)
Q_DECLARE_METATYPE(Family)

namespace {
// A Friday, 10:00 UTC. Expected clock times are this minus an age, so 120 seconds gives 09:58 and
// 3600 gives 09:00. Moving it changes strings in many tables.
const QDateTime now = QDateTime::fromString("2025-03-07T10:00:00Z", Qt::ISODate);
const QTimeZone utc = QTimeZone::utc();
const QLocale gb(QLocale::English, QLocale::UnitedKingdom); // 24-hour clock
const QLocale us(QLocale::English, QLocale::UnitedStates); // 12-hour clock
// The separator as the texts show it, a middle dot with a space on both sides.
const QString dot = QString::fromUtf8(" \u00b7 ");

// Builds a due item in one line for the tables. title, goal and day keep the difference between no
// value and an empty string, and the last three arguments matter just to rows with further items
// or home items.
Due due(Due::Kind kind, std::optional<QString> title, std::optional<QString> goal, std::optional<QString> day,
        int more = 0, bool home = false, QString who = {})
{
    Due d;
    d.kind = kind;
    d.title = std::move(title);
    d.goal = std::move(goal);
    d.day = std::move(day);
    d.moreDue = more;
    d.home = home;
    d.who = std::move(who);
    return d;
}

// A signed-in snapshot that counts approvals. homeAvailable is not set here, so the texts say
// "waiting for you". The default age of two minutes is fresh and reads as 09:58.
WidgetSnapshot snap(int approvals, int ageSeconds = 120)
{
    WidgetSnapshot s;
    s.signedIn = true;
    s.approvals = approvals;
    s.timeZone = "UTC";
    s.asOf = now.addSecs(-ageSeconds);
    return s;
}

// The same with the home count switched on: the texts then use needsCount and speak of things
// today. Approvals are zero, so a number in the text has to come from needs.
WidgetSnapshot home(int needs, int ageSeconds = 120)
{
    WidgetSnapshot s = snap(0, ageSeconds);
    s.homeAvailable = true;
    s.needsCount = needs;
    return s;
}

// Adds one task due on the day of now. The em dash in the title is there to be tidied by the
// words, and "Home" is the task's goal, unrelated to the home flag. The snapshot is taken by
// value, so the caller's own is unchanged.
WidgetSnapshot withDueToday(WidgetSnapshot s)
{
    s.tasks = {{QString::fromUtf8("Call Ana \u2014 about rent"), "Home", "2025-03-07"}};
    return s;
}
} // namespace

class TestGlanceWords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Day words follow the calendar day in the given zone, not the hours elapsed. The two instants
    // are forty minutes apart, yet in Berlin they are 23:30 and 00:10 on the next day, hence
    // "yesterday".
    void asOfPhrases()
    {
        const QTimeZone berlin("Europe/Berlin");
        const QDateTime lateYesterday = QDateTime::fromString("2025-03-06T22:30:00Z", Qt::ISODate); // 23:30 Berlin
        const QDateTime justAfterMidnight = QDateTime::fromString("2025-03-06T23:10:00Z", Qt::ISODate);
        QCOMPARE(WidgetWords::asOf(lateYesterday, justAfterMidnight, berlin, gb), QStringLiteral("as of yesterday"));
        // Same instant in UTC is the same day.
        QCOMPARE(WidgetWords::asOf(lateYesterday, justAfterMidnight, utc, gb), QStringLiteral("as of 22:30"));
        // Two days back the words switch to a date, and the locale decides whether month or day
        // comes first.
        QCOMPARE(WidgetWords::asOf(now.addDays(-2), now, utc, us), QStringLiteral("as of Mar 5"));
        QCOMPARE(WidgetWords::asOf(now.addDays(-2), now, utc, gb), QStringLiteral("as of 5 Mar"));
        // The distant past and the zero epoch both count as no real time, so the phrase is empty
        // and text built around it must do without.
        QCOMPARE(WidgetWords::asOf(WidgetSnapshot::distantPast(), now, utc, gb), QString());
        QCOMPARE(WidgetWords::asOf(QDateTime::fromSecsSinceEpoch(0, utc), now, utc, gb), QString());
    }

    // A time today never shows seconds, whatever the locale's short style holds.
    void asOfTimesHaveNoSeconds_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("words");
        QTest::newRow("C locale (short style has seconds)") << QLocale::c() << QStringLiteral("as of 12:18");
        QTest::newRow("en_GB") << gb << QStringLiteral("as of 12:18");
        QTest::newRow("en_US") << us << QStringLiteral("as of 12:18");
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("as of 12:18");
    }
    void asOfTimesHaveNoSeconds()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, words);
        // Second and millisecond are both set, so either would show up in the text if it leaked
        // through.
        const QDateTime seen = QDateTime::fromString("2025-03-07T12:18:01.250Z", Qt::ISODateWithMs);
        const QString said = WidgetWords::asOf(seen, seen.addSecs(60), utc, locale);
        QVERIFY2(!said.contains(QStringLiteral(":01")) && !said.contains(QStringLiteral(".250")), qPrintable(said));
        QVERIFY2(said.startsWith(words), qPrintable(said));
        // A locale with a 12-hour clock may add a mark such as " PM", three characters, so the
        // start and the length are checked instead of the whole string.
        QVERIFY(said.size() <= words.size() + 3); // at most a day-period mark follows
        // Seconds are cut and not rounded: 07:05:59 stays 07:05.
        QCOMPARE(WidgetWords::clockTime(QTime(7, 5, 59), QLocale::c()), QStringLiteral("07:05"));
    }

    // The compact form leaves out the AM mark, and even yesterday is given as a date, where asOf
    // would use the word.
    void shortTimes()
    {
        const QDateTime morning = QDateTime::fromString("2025-03-07T09:05:00Z", Qt::ISODate);
        QCOMPARE(WidgetWords::shortTime(morning, now, utc, gb), QStringLiteral("09:05"));
        QCOMPARE(WidgetWords::shortTime(morning, now, utc, us), QStringLiteral("9:05"));
        QCOMPARE(WidgetWords::shortTime(morning.addDays(-1), now, utc, us), QStringLiteral("Mar 6"));
    }

    // An age is counted in the largest unit that fits and the remainder is dropped: 10859 seconds
    // are 3 hours and 70 days are 2 months. A single day, week or year turns into words such as
    // "yesterday" or "last week", while a single minute stays a number.
    void devicesLastUsed_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("words");
        QTest::newRow("under a second") << qint64(0) << "Last used now";
        QTest::newRow("seconds") << qint64(42) << "Last used 42 seconds ago";
        QTest::newRow("one minute") << qint64(60) << "Last used 1 minute ago";
        QTest::newRow("hours") << qint64(3 * 3600 + 59) << "Last used 3 hours ago";
        QTest::newRow("one day") << qint64(86400 + 7200) << "Last used yesterday";
        QTest::newRow("days") << qint64(3 * 86400) << "Last used 3 days ago";
        QTest::newRow("one week") << qint64(8 * 86400) << "Last used last week";
        QTest::newRow("months") << qint64(70 * 86400) << "Last used 2 months ago";
        QTest::newRow("one year") << qint64(400 * 86400) << "Last used last year";
        // A time ahead of now, as from a device whose clock runs fast, reads as now and not as a
        // negative age.
        QTest::newRow("in the future") << qint64(-600) << "Last used now";
    }
    void devicesLastUsed()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, words);
        QCOMPARE(DevicesListModel::lastUsed(now.addSecs(-secondsAgo), now), words);
    }

    // The kind decides the detail: today shows the goal, overdue the day that has passed, upcoming
    // the day to come. Further due items are counted after the separator.
    void dueWords_data()
    {
        QTest::addColumn<Due>("d");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        using K = Due::Kind;
        QTest::newRow("today alone") << due(K::today, "Pay", "Money", "2025-03-07") << "Due today"
                                     << "Pay"
                                     << "Money";
        QTest::newRow("today and more") << due(K::today, "Pay", "Money", "2025-03-07", 2) << "Due today"
                                        << "Pay"
                                        << "Money" + dot + "2 more due";
        // With no goal the count stands alone, without a separator in front.
        QTest::newRow("today, no goal, more") << due(K::today, "Pay", QString(), "2025-03-07", 1) << "Due today"
                                              << "Pay"
                                              << "1 more due";
        QTest::newRow("overdue") << due(K::overdue, "Pay", "Money", "2025-03-05") << "Overdue"
                                 << "Pay"
                                 << "Was due Wed, Mar 5";
        QTest::newRow("overdue without day, more") << due(K::overdue, "Pay", "Money", std::nullopt, 2) << "Overdue"
                                                   << "Pay"
                                                   << "Was due " + dot + "2 more due";
        // An en dash between digits becomes a hyphen, while the em dash in the last row becomes a
        // comma. The empty goal leaves no gap, since an upcoming item shows its day instead.
        QTest::newRow("upcoming") << due(K::upcoming, QString::fromUtf8("Pages 3\u20135"), "", "2025-03-10")
                                  << "Next up"
                                  << "Pages 3-5"
                                  << "Mon, Mar 10";
        // Clear is an item like the others, so heading and title still have words when nothing is
        // due.
        QTest::newRow("clear") << Due::clear() << "Next up"
                               << "Nothing due today"
                               << "";
        // A home item due today names the person it waits for in its heading. The overdue home row
        // has no person and gets a heading of its own, and the upcoming one keeps "Next up"
        // although a person is given.
        QTest::newRow("home waiting today")
            << due(K::today, "Quote", "House", "2025-03-07", 0, true, "Sam") << "Waiting on Sam"
            << "Quote"
            << "House";
        QTest::newRow("home overdue") << due(K::overdue, "Quote", "House", "2025-03-05", 0, true) << "Past its day"
                                      << "Quote"
                                      << "Was due Wed, Mar 5";
        QTest::newRow("home waiting upcoming")
            << due(K::upcoming, "Quote", "House", "2025-03-09", 0, true, "Sam") << "Next up"
            << "Quote"
            << "Sun, Mar 9";
        QTest::newRow("dashes tidied") << due(K::today, QString::fromUtf8("Call Ana \u2014 about rent"), "", "")
                                       << "Due today"
                                       << "Call Ana, about rent"
                                       << "";
    }
    void dueWords()
    {
        QFETCH(Due, d);
        QFETCH(QString, heading);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QCOMPARE(WidgetWords::dueHeading(d), heading);
        QCOMPARE(WidgetWords::dueTitle(d), title);
        QCOMPARE(WidgetWords::dueDetail(d), detail);
    }

    void countsAndSummaries()
    {
        QCOMPARE(WidgetWords::waiting(0), QStringLiteral("Nothing is waiting for you"));
        QCOMPARE(WidgetWords::waiting(1), QStringLiteral("1 waiting for you"));
        // Three thousand million is past 32 bits, so a narrower count would show here. The digits
        // are not grouped.
        QCOMPARE(WidgetWords::waiting(3'000'000'000), QStringLiteral("3000000000 waiting for you"));
        QCOMPARE(WidgetWords::summary(snap(0), now, utc, gb), QStringLiteral("Vezaru: nothing waiting"));
        // An hour is old enough for the time to be added in brackets; the two-minute snapshot
        // above gets none.
        QCOMPARE(WidgetWords::summary(snap(4, 3600), now, utc, gb), QStringLiteral("Vezaru: 4 waiting (as of 09:00)"));
        const WidgetSnapshot out = WidgetSnapshot::signedOut();
        QCOMPARE(WidgetWords::summary(out, now, utc, gb), QStringLiteral("Vezaru: nothing waiting ()"));
        QCOMPARE(ComplicationWords::status(out, now, utc, gb), QString());
        QCOMPARE(ComplicationWords::status(snap(2), now, utc, gb), QStringLiteral("waiting for you"));
        QCOMPARE(ComplicationWords::status(snap(0), now, utc, gb), QStringLiteral("nothing waiting"));
        QCOMPARE(ComplicationWords::caption(snap(2), now, utc, gb), QStringLiteral("waiting"));
        // At exactly 1800 seconds the snapshot counts as old and the time takes the word's place:
        // 10:00 less thirty minutes is 09:30.
        QCOMPARE(ComplicationWords::caption(snap(2, 1800), now, utc, gb), QStringLiteral("09:30"));
    }

    // An old snapshot leads with its time, and a due item's heading follows. A fresh one shows the
    // heading with the goal, or with the day if the item is upcoming. With no task, a fresh
    // snapshot falls back to its time in lower case.
    void complicationInline()
    {
        QCOMPARE(ComplicationWords::inlineText(snap(0), now, utc, gb), QStringLiteral("as of 09:58"));
        QCOMPARE(ComplicationWords::inlineText(snap(0, 7200), now, utc, gb), QStringLiteral("As of 08:00"));
        QCOMPARE(ComplicationWords::inlineText(withDueToday(snap(0, 7200)), now, utc, gb),
                 "As of 08:00" + dot + "Due today");
        QCOMPARE(ComplicationWords::inlineText(withDueToday(snap(0)), now, utc, gb), "Due today" + dot + "Home");
        // The day is two days after now, so the item is upcoming and its date is shown where
        // today's item shows the goal "Home".
        WidgetSnapshot later = snap(0);
        later.tasks = {{"Pack", "Trip", "2025-03-09"}};
        QCOMPARE(ComplicationWords::inlineText(later, now, utc, gb), "Next up" + dot + "Sun, Mar 9");
    }

    // The route is the host part of the link. Path, query and fragment are ignored, and capitals
    // don't matter, as QUrl lowers scheme and host.
    void deepLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("route");
        QTest::newRow("today") << "vezaru://today"
                               << "today";
        QTest::newRow("capitals") << "VEZARU://Today"
                                  << "today";
        QTest::newRow("path and query") << "vezaru://talk/now?x=1#y"
                                        << "talk";
        QTest::newRow("goals") << "vezaru://goals"
                               << "goals";
        QTest::newRow("other host") << "vezaru://wins"
                                    << "";
        // The host alone would be a valid route, so this row proves that the scheme is checked
        // too.
        QTest::newRow("web link") << "https://today/"
                                  << "";
        // Without the slashes "today" is the path and the host is empty, so there is no route.
        QTest::newRow("no host") << "vezaru:today"
                                 << "";
        QTest::newRow("no scheme") << "today"
                                   << "";
    }
    void deepLinks()
    {
        QFETCH(QString, url);
        QFETCH(QString, route);
        const auto got = DeepLink::route(QUrl(url));
        QCOMPARE(got.value_or(QString()), route);
        // value_or turns no route into an empty string, so this second check tells it apart from a
        // route that is present but empty.
        QCOMPARE(got.has_value(), !route.isEmpty());
    }

    // Families lay out the same count in different ways. The spoken text uses the long count in
    // each row, even where the lines shorten it to "2 today", and adds the time once the snapshot
    // is old.
    void lockScreenLines_data()
    {
        QTest::addColumn<WidgetSnapshot>("s");
        QTest::addColumn<Family>("family");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("spoken");
        const QString three = "Vezaru. 3 things today.";
        // A negative count is treated as zero in the number, the lines and the spoken text.
        QTest::newRow("negative count, circular")
            << home(-3) << Family::circular << 0 << QStringList{"0"} << "Vezaru. Nothing today.";
        // With nothing to do, the last line gives the time even while fresh. A fresh count above
        // zero gets "Nothing else waiting" there.
        QTest::newRow("negative count, rectangular")
            << home(-3) << Family::rectangular << 0 << QStringList{"Vezaru", "Nothing today", "As of 09:58"}
            << "Vezaru. Nothing today.";
        // This row and the next sit on either side of the limit: 1799 seconds is fresh and 1800 is
        // old. Both moments fall in the minute 09:30, so the age makes the difference and not the
        // clock text.
        QTest::newRow("29:59 old") << home(3, 1799) << Family::rectangular << 3
                                   << QStringList{"Vezaru", "3 things today", "Nothing else waiting"} << three;
        QTest::newRow("30:00 old") << home(3, 1800) << Family::rectangular << 3
                                   << QStringList{"Vezaru", "3 things today", "As of 09:30"} << three + " As of 09:30.";
        QTest::newRow("one thing") << home(1) << Family::rectangular << 1
                                   << QStringList{"Vezaru", "1 thing today", "Nothing else waiting"}
                                   << "Vezaru. 1 thing today.";
        QTest::newRow("inline fresh") << home(2) << Family::inlineLine << 2
                                      << QStringList{QString::fromUtf8("Vezaru \u00b7 2 today")}
                                      << "Vezaru. 2 things today.";
        // The time joins the single line in brackets; in the spoken text it is a sentence of its
        // own.
        QTest::newRow("watch inline old") << home(0, 3600) << Family::watchInline << 0
                                          << QStringList{QString::fromUtf8("Vezaru \u00b7 nothing today (as of 09:00)")}
                                          << "Vezaru. Nothing today. As of 09:00.";
        // Unlike the rectangular family above, this one has no third line while fresh. The next
        // row gains it once the snapshot is old.
        QTest::newRow("watch rectangular fresh") << home(2) << Family::watchRectangular << 2
                                                 << QStringList{"Vezaru", "2 today"} << "Vezaru. 2 things today.";
        QTest::newRow("watch rectangular old")
            << home(0, 3600) << Family::watchRectangular << 0 << QStringList{"Vezaru", "Nothing today", "As of 09:00"}
            << "Vezaru. Nothing today. As of 09:00.";
        QTest::newRow("watch circular fresh")
            << home(2) << Family::watchCircular << 2 << QStringList{"2", "today"} << "Vezaru. 2 things today.";
        // The time takes the place of "today", so there are two lines whether fresh or old.
        QTest::newRow("watch circular old") << home(2, 3600) << Family::watchCircular << 2 << QStringList{"2", "09:00"}
                                            << "Vezaru. 2 things today. As of 09:00.";
        QTest::newRow("watch corner nothing")
            << home(0) << Family::watchCorner << 0 << QStringList{"0", "nothing today"} << "Vezaru. Nothing today.";
        // Here too the time replaces the words under the number, but with "as of" in front, in
        // lower case.
        QTest::newRow("watch corner old") << home(4, 3600) << Family::watchCorner << 4
                                          << QStringList{"4", "as of 09:00"} << "Vezaru. 4 things today. As of 09:00.";

        // With no real time there is nothing to date the count by. None of the three rows has an
        // "As of", and the rectangular one also loses "Nothing else waiting", which a fresh
        // snapshot would get.
        WidgetSnapshot never = home(2);
        never.asOf = WidgetSnapshot::distantPast();
        QTest::newRow("no real time, rectangular")
            << never << Family::rectangular << 2 << QStringList{"Vezaru", "2 things today"}
            << "Vezaru. 2 things today.";
        QTest::newRow("no real time, inline")
            << never << Family::inlineLine << 2 << QStringList{QString::fromUtf8("Vezaru \u00b7 2 today")}
            << "Vezaru. 2 things today.";
        QTest::newRow("no real time, watch rectangular")
            << never << Family::watchRectangular << 2 << QStringList{"Vezaru", "2 today"} << "Vezaru. 2 things today.";
    }
    void lockScreenLines()
    {
        QFETCH(WidgetSnapshot, s);
        QFETCH(Family, family);
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        QFETCH(QString, spoken);
        const auto got = LockScreenWords::lines(s, family, now, utc, gb);
        // The column is an int and QCOMPARE wants both sides of one type, so the expected count is
        // widened here.
        QCOMPARE(got.count, qint64(count));
        QCOMPARE(got.lines, lines);
        QCOMPARE(got.spoken, spoken);
    }

    // One is singular, zero has words of its own, and shortCount treats -1 like zero. caption
    // gives the words without the number, except at zero, where the words say it all.
    void lockScreenPhrases()
    {
        QCOMPARE(LockScreenWords::count(0), QStringLiteral("Nothing today"));
        QCOMPARE(LockScreenWords::count(1), QStringLiteral("1 thing today"));
        QCOMPARE(LockScreenWords::count(7), QStringLiteral("7 things today"));
        QCOMPARE(LockScreenWords::count(5'000'000'000), QStringLiteral("5000000000 things today"));
        QCOMPARE(LockScreenWords::shortCount(1), QStringLiteral("1 today"));
        QCOMPARE(LockScreenWords::shortCount(-1), QStringLiteral("Nothing today"));
        QCOMPARE(LockScreenWords::caption(1), QStringLiteral("thing today"));
        QCOMPARE(LockScreenWords::caption(2), QStringLiteral("things today"));
        QCOMPARE(LockScreenWords::caption(0), QStringLiteral("Nothing today"));
        QCOMPARE(LockScreenWords::inlineText(0), QString::fromUtf8("Vezaru \u00b7 nothing today"));
    }

    // A row gives a snapshot with the states of two stores and expects the full set of texts. The
    // rows go through the phases in turn: signed out, not set up, loading, unreachable, then ready
    // and stale, which take their words from the snapshot.
    void menuBarStatus_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<std::optional<WidgetSnapshot>>("snapshot");
        QTest::addColumn<std::optional<DataState>>("approvals");
        QTest::addColumn<std::optional<DataState>>("goals");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<PhaseKind>("phase");
        QTest::addColumn<QString>("badge"); // "-" for none
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("waitingLine");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("dueTitle");
        QTest::addColumn<QString>("dueDetail");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("live");

        // An empty optional means that a store has given no state yet, which differs from absent,
        // a state in its own right. The stale state is dated 09:50, so it can be told from the
        // snapshot's 09:58.
        const std::optional<DataState> none;
        const std::optional<DataState> ok = DataState::ready(), absent = DataState::absent(),
                                       failed = DataState::failed("Could not reach Vezaru."),
                                       stale = DataState::stale(now.addSecs(-600));
        const std::optional<WidgetSnapshot> noSnap;
        // The snapshot holds two approvals and both stores are ready, yet none of that may show
        // once signed out.
        QTest::newRow("signed out") << false << std::optional(snap(2)) << ok << ok << true << PhaseKind::signedOut
                                    << "-" << 0 << ""
                                    << "Sign in to Vezaru"
                                    << ""
                                    << ""
                                    << ""
                                    << "Vezaru. Signed out." << false;
        // Both stores are absent here. The later rows with just one absent store stay ready and
        // change one line instead.
        QTest::newRow("not set up wins over a snapshot")
            << true << std::optional(snap(2)) << absent << absent << true << PhaseKind::notSetUp << "-" << 0 << ""
            << "Not set up yet"
            << ""
            << ""
            << ""
            << "Vezaru. Not set up yet." << false;
        // With neither states nor a snapshot the outcome is still open, so this is loading and not
        // a failure.
        QTest::newRow("no stores, no snapshot")
            << true << noSnap << none << none << false << PhaseKind::loading << "-" << 0 << ""
            << "Checking with your Zurur iv Adoze"
            << ""
            << ""
            << ""
            << "Vezaru. Loading." << false;
        // The goals are ready, but a failed approvals store with no snapshot to fall back on makes
        // the phase unreachable.
        QTest::newRow("failed, no snapshot")
            << true << noSnap << failed << ok << false << PhaseKind::unreachable << "-" << 0 << ""
            << "Could not reach Vezaru"
            << ""
            << ""
            << ""
            << "Vezaru. Could not reach Vezaru." << false;
        // Ready and confirmed together make the status live. The note then does no more than date
        // the snapshot.
        QTest::newRow("ready and confirmed")
            << true << std::optional(snap(3)) << ok << ok << true << PhaseKind::ready << "3" << 3 << "3 waiting for you"
            << ""
            << "Nothing due today"
            << ""
            << "As of 09:58"
            << "Vezaru. 3 waiting for you. Nothing due today." << true;
        // A count of zero gives no badge, and without confirmation the status isn't live. The note
        // carries the time, while the label stops at "Checking for updates."
        QTest::newRow("ready, not confirmed")
            << true << std::optional(withDueToday(snap(0))) << ok << ok << false << PhaseKind::ready << "-" << 0
            << "Nothing is waiting for you"
            << ""
            << "Call Ana, about rent"
            << "Home"
            << "Checking for updates. Showing what I had as of 09:58."
            << "Vezaru. Nothing is waiting for you. Due today: Call Ana, about rent. Checking for updates." << false;
        // A failed store doesn't change the phase while there is a snapshot and the data is
        // confirmed, so this still counts as live.
        QTest::newRow("failed store with a snapshot") << true << std::optional(snap(1)) << failed << ok << true
                                                      << PhaseKind::ready << "1" << 1 << "1 waiting for you"
                                                      << ""
                                                      << "Nothing due today"
                                                      << ""
                                                      << "As of 09:58"
                                                      << "Vezaru. 1 waiting for you. Nothing due today." << true;
        // A stale store outranks the missing confirmation: the note says that the refresh failed,
        // not that a check is running. The time in it is 09:58 from the snapshot, not the store's
        // 09:50.
        QTest::newRow("stale, never checking")
            << true << std::optional(snap(1)) << failed << stale << false << PhaseKind::stale << "1" << 1
            << "1 waiting for you"
            << ""
            << "Nothing due today"
            << ""
            << "Could not refresh. Showing what I had as of 09:58."
            << "Vezaru. 1 waiting for you. Nothing due today. Could not refresh." << false;
        // Absent approvals replace the count, so the snapshot's 4 shows neither in the badge nor
        // as waiting. The due words are not affected.
        QTest::newRow("drafts not connected") << true << std::optional(snap(4)) << absent << ok << true
                                              << PhaseKind::ready << "-" << 0 << "Drafts are not connected yet"
                                              << ""
                                              << "Nothing due today"
                                              << ""
                                              << "As of 09:58"
                                              << "Vezaru. Drafts are not connected yet. Nothing due today." << true;
        // The snapshot does have a task due today, but absent goals hide it and the title says so
        // instead.
        QTest::newRow("no goals, something due") << true << std::optional(withDueToday(snap(0))) << ok << absent << true
                                                 << PhaseKind::ready << "-" << 0 << "Nothing is waiting for you"
                                                 << ""
                                                 << "No goals set up yet"
                                                 << ""
                                                 << "As of 09:58"
                                                 << "Vezaru. Nothing is waiting for you. No goals set up yet." << true;
        // With the home count on, zero reads "Nothing today", where approvals would read "Nothing
        // is waiting for you".
        QTest::newRow("home, nothing") << true << std::optional(home(0)) << ok << ok << true << PhaseKind::ready << "-"
                                       << 0 << "Nothing today"
                                       << ""
                                       << "Nothing due today"
                                       << ""
                                       << "As of 09:58"
                                       << "Vezaru. Nothing today. Nothing due today." << true;
        QTest::newRow("home, 99") << true << std::optional(home(99)) << ok << ok << true << PhaseKind::ready << "99"
                                  << 99 << "99 things today"
                                  << ""
                                  << "Nothing due today"
                                  << ""
                                  << "As of 09:58"
                                  << "Vezaru. 99 things today. Nothing due today." << true;
        // The badge stops at 99 and turns into "99+" from 100 on, while waiting and its line keep
        // the full number.
        QTest::newRow("home, 100") << true << std::optional(home(100)) << ok << ok << true << PhaseKind::ready << "99+"
                                   << 100 << "100 things today"
                                   << ""
                                   << "Nothing due today"
                                   << ""
                                   << "As of 09:58"
                                   << "Vezaru. 100 things today. Nothing due today." << true;
        // The last three rows repeat stale, checking and confirmed without a real time. The note
        // loses its dated part; once confirmed nothing is left of it, and the status is still
        // live.
        WidgetSnapshot never = snap(2);
        never.asOf = WidgetSnapshot::distantPast();
        QTest::newRow("no real time, stale")
            << true << std::optional(never) << stale << ok << true << PhaseKind::stale << "2" << 2
            << "2 waiting for you"
            << ""
            << "Nothing due today"
            << ""
            << "Could not refresh."
            << "Vezaru. 2 waiting for you. Nothing due today. Could not refresh." << false;
        QTest::newRow("no real time, checking")
            << true << std::optional(never) << ok << ok << false << PhaseKind::ready << "2" << 2 << "2 waiting for you"
            << ""
            << "Nothing due today"
            << ""
            << "Checking for updates."
            << "Vezaru. 2 waiting for you. Nothing due today. Checking for updates." << false;
        QTest::newRow("no real time, confirmed")
            << true << std::optional(never) << ok << ok << true << PhaseKind::ready << "2" << 2 << "2 waiting for you"
            << ""
            << "Nothing due today"
            << ""
            << ""
            << "Vezaru. 2 waiting for you. Nothing due today." << true;
    }
    void menuBarStatus()
    {
        QFETCH(bool, signedIn);
        QFETCH(std::optional<WidgetSnapshot>, snapshot);
        QFETCH(std::optional<DataState>, approvals);
        QFETCH(std::optional<DataState>, goals);
        QFETCH(bool, confirmed);
        QFETCH(PhaseKind, phase);
        QFETCH(QString, badge);
        QFETCH(int, waiting);
        QFETCH(QString, waitingLine);
        QFETCH(QString, title);
        QFETCH(QString, dueTitle);
        QFETCH(QString, dueDetail);
        QFETCH(QString, note);
        QFETCH(QString, label);
        QFETCH(bool, live);

        // Each row runs unlocked and locked against the same expectations, so a lock that changed
        // the count, the texts or the phase would fail here.
        for (bool locked : {false, true}) {
            const MenuBarStatus s(signedIn, snapshot, approvals, goals, locked, now, confirmed, utc, gb);
            QCOMPARE(s.phase.kind, phase);
            // A missing badge is turned into "-" so that it can't be mistaken for an empty one.
            QCOMPARE(s.badge.value_or("-"), badge);
            QCOMPARE(s.waiting, qint64(waiting));
            QCOMPARE(s.waitingLine, waitingLine);
            QCOMPARE(s.title, title);
            QCOMPARE(s.dueTitle, dueTitle);
            QCOMPARE(s.dueDetail, dueDetail);
            QCOMPARE(s.note, note);
            QCOMPARE(s.accessibilityLabel, label);
            QCOMPARE(s.live, live);
            // hasSnapshot must hold for exactly the two phases whose texts come from the snapshot.
            // In the signed-out row it is false although a snapshot was passed in.
            QCOMPARE(s.phase.hasSnapshot(), phase == PhaseKind::ready || phase == PhaseKind::stale);
            if (phase == PhaseKind::stale) // dated by the snapshot, not by the stale store
                QCOMPARE(s.phase, MenuBarStatus::Phase::stale(snapshot->asOf));
            // The lock only adds its line, and only while signed in.
            QCOMPARE(s.locked, locked && signedIn);
            QCOMPARE(s.lockedLine, s.locked ? QStringLiteral("Locked. Open Vezaru to read the drafts.") : QString());
        }
    }

    void menuBarStatusCaptionsAndDue()
    {
        // The goals are empty here and not absent, so a due item from the snapshot still comes
        // through.
        const auto status = [](const WidgetSnapshot &s) {
            return MenuBarStatus(true, s, DataState::ready(), DataState::empty(), false, now, true, utc, gb);
        };
        // The caption has no number in it but still has to agree with the count, so one is
        // singular. The last of these four uses approvals and gets the other wording.
        QCOMPARE(status(home(1)).waitingCaption, QStringLiteral("thing today"));
        QCOMPARE(status(home(5)).waitingCaption, QStringLiteral("things today"));
        QCOMPARE(status(home(0)).waitingCaption, QStringLiteral("Nothing today"));
        QCOMPARE(status(snap(5)).waitingCaption, QStringLiteral("waiting for you"));

        // Inside this function the name hides the due helper above, which isn't needed here.
        const MenuBarStatus due = status(withDueToday(snap(1)));
        QCOMPARE(due.due.kind, Due::Kind::today);
        QCOMPARE(due.dueHeading, QStringLiteral("Due today"));
        // Built by a second call, so equality has to compare contents. A different approval count
        // is enough to break it.
        const MenuBarStatus same = status(withDueToday(snap(1)));
        QCOMPARE(due, same);
        QVERIFY(!(due == status(withDueToday(snap(2)))));

        // Two stale phases are equal when their times are, not merely because both are stale.
        const QDateTime t = now.addSecs(-60);
        QCOMPARE(MenuBarStatus::Phase::stale(t), MenuBarStatus::Phase::stale(t));
        QVERIFY(!(MenuBarStatus::Phase::stale(t) == MenuBarStatus::Phase::stale(now)));
    }
};

VEZARU_TEST_MAIN(TestGlanceWords)
#include "tst_glancewords.moc"
