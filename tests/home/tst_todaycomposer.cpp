// The Today page's composer: greeting, the next-up order of due and overdue
// steps, today's events in start order, and the drafts still shown.
#include "TestMain.h"
#include "home/TodayComposer.h"

#include <QTest>

using TodayComposer::NextUpItem;

namespace {

// The nextUp tests pass this in as the current day, so their results do not depend on the date of
// the machine that runs them.
const QString today = QStringLiteral("2026-03-04");

// Builds a step whose title follows from its id. By default it is open and has no estimate, so a
// row spells out just what matters to it.
GoalTask task(const QString &id, const QString &day, const QString &status = QStringLiteral("open"),
              std::optional<qint64> estimate = std::nullopt)
{
    GoalTask t;
    t.id = id;
    t.title = QStringLiteral("Step ") + id;
    t.day = day;
    t.status = status;
    t.estimate = estimate;
    return t;
}

// Builds a plan that is active unless told otherwise. The short name is empty by default, which
// nextUpItemFields relies on to see the goal's title used as the label.
Plan plan(const QString &id, const QList<GoalTask> &tasks, const QString &state = QStringLiteral("active"),
          const QString &shortName = {})
{
    Plan p;
    p.id = id;
    p.goal.title = QStringLiteral("Goal ") + id;
    p.goal.shortName = shortName;
    p.goal.state = state;
    p.tasks = tasks;
    return p;
}

// Reduces items to their ids so that order and content compare in one step. An item's id joins
// plan and step with a slash, as in g-a/a1, so equal step ids in two plans would still differ.
QStringList idsOf(const QList<NextUpItem> &items)
{
    QStringList out;
    for (const NextUpItem &item : items)
        out.append(item.id());
    return out;
}

QStringList idsOf(const QList<CalendarEvent> &events)
{
    QStringList out;
    for (const CalendarEvent &event : events)
        out.append(event.id);
    return out;
}

} // namespace

// Qt Test runs a slot once for each row of the slot named like it with _data added, and once when
// there is no such slot. The slots share no members, so they can run alone or in any order.
class TestTodayComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows sit on the edges of the day: 5 to 11 is morning, 12 to 17 afternoon, and the rest
    // evening, with 4 and 18 just outside.
    void greeting_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("4") << 4 << "Ada"
                           << "Good evening, Ada.";
        QTest::newRow("5") << 5 << "Ada"
                           << "Good morning, Ada.";
        // The name is padded with a space, a tab and an em space (U+2003), so trimming must know
        // Unicode spaces and not just ASCII ones.
        QTest::newRow("9 padded") << 9 << " \tAda\u2003"
                                  << "Good morning, Ada.";
        QTest::newRow("11") << 11 << "Ada"
                            << "Good morning, Ada.";
        // A name of nothing but spaces counts as no name: the comma goes with it.
        QTest::newRow("12 blank name") << 12 << "   "
                                       << "Good afternoon.";
        QTest::newRow("17") << 17 << "Ada"
                            << "Good afternoon, Ada.";
        QTest::newRow("18 empty") << 18 << ""
                                  << "Good evening.";
        // 24 and -1 are no hours of a day. They fall through to the evening greeting instead of
        // failing or wrapping round.
        QTest::newRow("24") << 24 << "Ada"
                            << "Good evening, Ada.";
        QTest::newRow("-1") << -1 << "Ada"
                            << "Good evening, Ada.";
    }
    void greeting()
    {
        QFETCH(int, hour);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(TodayComposer::greeting(name, hour), text);
    }

    void nextUpOrder_data()
    {
        QTest::addColumn<QList<Plan>>("plans");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("total");

        // Six steps, of which five count: a3 is due tomorrow. a2 and b3 share a day, so their
        // order shows how ties among overdue steps are settled.
        const QList<Plan> mixed{
            plan(QStringLiteral("g-a"),
                 {task(QStringLiteral("a1"), today), task(QStringLiteral("a2"), QStringLiteral("2026-03-02")),
                  task(QStringLiteral("a3"), QStringLiteral("2026-03-05"))}),
            plan(QStringLiteral("g-b"),
                 {task(QStringLiteral("b1"), QStringLiteral("2026-02-27")), task(QStringLiteral("b2"), today),
                  task(QStringLiteral("b3"), QStringLiteral("2026-03-02"))}),
        };
        // a1 and b2 are due today and come first in plan order. Then b1 from 27 February, then a2
        // and b3, both from 2 March, again in plan order.
        QTest::newRow("today in plan order, then overdue oldest first")
            << mixed << 10 << QStringList{"g-a/a1", "g-b/b2", "g-b/b1", "g-a/a2", "g-b/b3"} << 5;
        // The limit cuts the list but not the total: three shown of five leaves a remainder of 2.
        QTest::newRow("limit 3 of 5") << mixed << 3 << QStringList{"g-a/a1", "g-b/b2", "g-b/b1"} << 5;
        QTest::newRow("limit 0") << mixed << 0 << QStringList{} << 5;
        // A negative limit acts like 0: nothing is listed and the remainder is the full 5.
        QTest::newRow("negative limit") << mixed << -2 << QStringList{} << 5;

        // x5 has no day. As plain text an empty day sorts before today, so this row also guards
        // against taking a step without a day for an overdue one.
        QTest::newRow("only exact open statuses and plain days")
            << QList<Plan>{plan(QStringLiteral("g-a"),
                                {task(QStringLiteral("x1"), today, QStringLiteral("Open")),
                                 task(QStringLiteral("x2"), today, QStringLiteral("done")),
                                 task(QStringLiteral("x3"), QStringLiteral("2026-3-04")),
                                 task(QStringLiteral("x4"), QStringLiteral("2026-03-04T09:00:00Z")),
                                 task(QStringLiteral("x5"), QString()), task(QStringLiteral("x6"), today)})}
            << 10 << QStringList{"g-a/x6"} << 1;
        // The state is matched by exact case, as the step status is, so the plan marked Archived
        // still gives its step.
        QTest::newRow("archived skipped, Archived not")
            << QList<Plan>{plan(QStringLiteral("g-a"), {task(QStringLiteral("a1"), today)}, QStringLiteral("archived")),
                           plan(QStringLiteral("g-b"), {task(QStringLiteral("b1"), today)}, QStringLiteral("Archived"))}
            << 10 << QStringList{"g-b/b1"} << 1;
    }
    void nextUpOrder()
    {
        QFETCH(QList<Plan>, plans);
        QFETCH(int, limit);
        QFETCH(QStringList, ids);
        QFETCH(int, total);
        const TodayComposer::NextUp next = TodayComposer::nextUp(plans, today, limit);
        QCOMPARE(idsOf(next.items), ids);
        QCOMPARE(next.total, total);
        // The remainder is what the total counts beyond the listed items. It is worked out from
        // the expected ids, so it is checked apart from the list itself.
        QCOMPARE(next.remainder, total - int(ids.size()));
    }

    void nextUpItemFields()
    {
        // The overdue step stands in the first plan and today's step in the second, so the result
        // has to turn the plan order round.
        const QList<Plan> plans{
            plan(QStringLiteral("g-a"),
                 {task(QStringLiteral("a1"), QStringLiteral("2026-03-01"), QStringLiteral("open"), 25)},
                 QStringLiteral("active"), QStringLiteral("Beta")),
            plan(QStringLiteral("g-b"), {task(QStringLiteral("b1"), today)})};
        const auto next = TodayComposer::nextUp(plans, today, 3);
        QCOMPARE(next.items.size(), 2);
        // This is the item of the first plan, g-a. It sits at place 1 because b1, due today, goes
        // ahead of it.
        const NextUpItem &first = next.items.at(1);
        QCOMPARE(first.goalLabel, QStringLiteral("Beta"));
        QVERIFY(first.isOverdue);
        QCOMPARE(first.estimate, std::optional<qint64>(25));
        QCOMPARE(next.items.at(0).goalLabel, QStringLiteral("Goal g-b")); // no short name: the title
        QVERIFY(!next.items.at(0).isOverdue);
        QVERIFY(qHash(first) != qHash(next.items.at(0)));
        // The named empty value must equal a default-built one, so callers may compare with
        // either.
        QCOMPARE(TodayComposer::NextUp::empty(), TodayComposer::NextUp());
    }

    void todaysEvents_data()
    {
        QTest::addColumn<QList<CalendarEvent>>("events");
        QTest::addColumn<QStringList>("kept");
        // Now is 2026-03-04 10:00 in London (UTC in winter).
        const auto ev = [](const char *id, const char *start, const char *end, bool allDay = false) {
            // The title is the same throughout, since the rows tell events apart by id alone.
            return CalendarEvent::make(QString::fromLatin1(id), QStringLiteral("x"), QString::fromLatin1(start),
                                       QString::fromLatin1(end), allDay);
        };
        // Offsets have to be reckoned in: soon starts at 11:00+01:00, which is 10:00 UTC, and ends
        // at 11:00 UTC, so it is still running now and comes before late at 15:00 UTC.
        QTest::newRow("sorted by start, day events at midnight")
            << QList<CalendarEvent>{ev("late", "2026-03-04T15:00:00Z", "2026-03-04T16:00:00Z"),
                                    ev("day", "2026-03-04", "2026-03-05", true),
                                    ev("soon", "2026-03-04T11:00:00+01:00", "2026-03-04T12:00:00+01:00")}
            << QStringList{"day", "soon", "late"};
        // The start day decides. An event that began yesterday is left out even though it covers
        // today; the timed row below holds to the same rule.
        QTest::newRow("all-day yesterday running into tomorrow")
            << QList<CalendarEvent>{ev("old", "2026-03-03", "2026-03-05", true)} << QStringList{};
        // The start has no time of day and the all-day flag is off, yet the event is kept, and the
        // empty end does not drop it.
        QTest::newRow("plain start counts as a day event")
            << QList<CalendarEvent>{ev("plain", "2026-03-04", "", false)} << QStringList{"plain"};
        QTest::newRow("started yesterday, ends tomorrow")
            << QList<CalendarEvent>{ev("long", "2026-03-03T20:00:00Z", "2026-03-05T08:00:00Z")} << QStringList{};
        QTest::newRow("ended a minute ago")
            << QList<CalendarEvent>{ev("done", "2026-03-04T09:00:00Z", "2026-03-04T09:59:00Z")} << QStringList{};
        // An end equal to now counts as over, so the comparison must be strict.
        QTest::newRow("ends exactly now")
            << QList<CalendarEvent>{ev("edge", "2026-03-04T09:00:00Z", "2026-03-04T10:00:00Z")} << QStringList{};
        // With no end to go by, the start is held against now at 10:00: 10:30 is still ahead and
        // stays, 09:30 has passed and goes.
        QTest::newRow("unreadable end: kept until its start passes")
            << QList<CalendarEvent>{ev("later", "2026-03-04T10:30:00Z", "soon"),
                                    ev("past", "2026-03-04T09:30:00Z", "soon")}
            << QStringList{"later"};
        QTest::newRow("unreadable start dropped")
            << QList<CalendarEvent>{ev("bad", "tomorrow-ish", "")} << QStringList{};
        QTest::newRow("tomorrow dropped")
            << QList<CalendarEvent>{ev("t", "2026-03-05T09:00:00Z", "2026-03-05T10:00:00Z"),
                                    ev("td", "2026-03-05", "", true)}
            << QStringList{};
    }
    void todaysEvents()
    {
        QFETCH(QList<CalendarEvent>, events);
        QFETCH(QStringList, kept);
        // The time is pinned to 10:00 UTC, since the rows for ended and running events are written
        // around that minute.
        ManualClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC), QTimeZone("Europe/London"));
        const ClientClock person(QTimeZone("Europe/London"), &clock);
        QCOMPARE(idsOf(TodayComposer::events(events, person)), kept);
    }

    void eventsFollowThePersonsZone()
    {
        // 23:30 in New York is already the next day in UTC: the day string is the person's.
        ManualClock clock(QDateTime(QDate(2026, 3, 5), QTime(4, 0), Qt::UTC));
        // 04:00 UTC on 5 March is 23:00 on 4 March in New York, five hours behind in winter, so
        // today is still the 4th here.
        const ClientClock person(QTimeZone("America/New_York"), &clock);
        // The first event starts at 04:30 UTC on the 5th but on the 4th for this person, and is
        // kept. The all-day one is dated the 5th, which is tomorrow here, and is dropped.
        const QList<CalendarEvent> events{
            CalendarEvent::make(QStringLiteral("night"), QStringLiteral("x"),
                                QStringLiteral("2026-03-04T23:30:00-05:00"),
                                QStringLiteral("2026-03-05T00:30:00-05:00"), false),
            CalendarEvent::make(QStringLiteral("utc-day"), QStringLiteral("x"), QStringLiteral("2026-03-05"), {}, true),
        };
        QCOMPARE(idsOf(TodayComposer::events(events, person)), QStringList{QStringLiteral("night")});
    }

    void shownDraftsKeepTheirOrder()
    {
        QList<Approval> drafts;
        for (const char *id : {"dr-1", "dr-2", "dr-3"}) {
            Approval a;
            a.id = QString::fromLatin1(id);
            drafts.append(a);
        }
        // The predicate gets a draft's id and answers whether to keep it. Taking out the middle
        // one shows that the rest close up without changing order.
        const auto kept = TodayComposer::shown(drafts, [](const QString &id) { return id != u"dr-2"; });
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).id, QStringLiteral("dr-1"));
        QCOMPARE(kept.at(1).id, QStringLiteral("dr-3"));
        // Without a predicate nothing is filtered out, so all three drafts come back.
        QCOMPARE(TodayComposer::shown(drafts, {}).size(), 3);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file:
// its meta-object code must be compiled where the class is visible.
VEZARU_TEST_MAIN(TestTodayComposer)
#include "tst_todaycomposer.moc"
