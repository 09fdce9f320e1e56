/*
 * Checks how day strings such as 2025-03-07 turn into signed day counts, wording and schedule
 * buckets. Table-driven slots come in pairs: Qt Test calls the slot ending in _data to fill a
 * table, then runs its partner once per row, and QFETCH reads each column back by name, so names
 * and types must agree on both sides. Functions that need the current day receive it as text, so
 * the expected words do not depend on the machine's clock. Many rows sit on edges: the end of a
 * week, a change of year, or text that is not a readable day.
 */
#include "TestMain.h"
#include "goals/HomeCopyDays.h"
#include "goals/GoalSchedule.h"

#include <QTest>

using GoalSchedule::Bucket;
// The bucket table stores Bucket values through Qt's meta type system, in addColumn and again in
// QFETCH. The macro specialises a global template, so it has to stay outside any namespace and
// ahead of the first use.
Q_DECLARE_METATYPE(GoalSchedule::Bucket)

// Day words and schedule buckets. Friday 2025-03-07 is "today" unless a row says otherwise.
class TestCrewDays : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The count is the second day minus the first, so it is signed: 1 to 31 March gives 30, and
    // swapping the two gives -30. If either side is not a readable day there is no count at all,
    // rather than 0.
    void dayDifference_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("days"); // -999: none
        QTest::newRow("a month") << "2025-03-01"
                                 << "2025-03-31" << 30;
        QTest::newRow("backwards") << "2025-03-31"
                                   << "2025-03-01" << -30;
        // Many European zones move their clocks on 2025-03-30, so local midnight on the 29th to
        // local midnight on the 31st is only 47 hours there. Whole days divided out of that would
        // give 1; the count has to work on calendar dates to give 2.
        QTest::newRow("across the spring change") << "2025-03-29"
                                                  << "2025-03-31" << 2;
        QTest::newRow("first day not ten characters") << "2025-3-1"
                                                      << "2025-03-31" << -999;
        // This text has the right length and shape, but February 2025 ends on the 28th, so
        // checking the form alone is not enough.
        QTest::newRow("second day unreadable") << "2025-03-01"
                                               << "2025-02-30" << -999;
        QTest::newRow("empty") << ""
                               << "2025-03-01" << -999;
    }
    void dayDifference()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, days);
        const auto n = HomeCopy::dayDifference(from, to);
        // A result of 0 days is still a filled optional, so the empty case needs its own check. No
        // row may use -999 as a real distance.
        if (days == -999)
            QVERIFY(!n);
        else
            QCOMPARE(n, std::optional<qint64>(days));
    }

    // One day goes through three functions. relativeDay names the day alone, stepDay puts "due" or
    // "was due" before it, and dayLabel gives the capitalised form, with its own text when there
    // is no readable day.
    void words_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("stepDay");
        QTest::addColumn<QString>("label");
        const QString today = QStringLiteral("2025-03-07");
        QTest::newRow("today") << today << "today"
                               << "due today"
                               << "Due today";
        QTest::newRow("yesterday is a weekday name") << "2025-03-06"
                                                     << "Thursday"
                                                     << "was due Thursday"
                                                     << "Was due Thursday";
        // Six days back is the furthest a past day keeps its weekday name. Seven back, 28
        // February, is also a Friday like today, so the bare name would be ambiguous and the date
        // is used.
        QTest::newRow("six back") << "2025-03-01"
                                  << "Saturday"
                                  << "was due Saturday"
                                  << "Was due Saturday";
        QTest::newRow("seven back") << "2025-02-28"
                                    << "Feb 28"
                                    << "was due Feb 28"
                                    << "Was due Feb 28";
        // relativeDay uses weekday names only for the past, so tomorrow is "Mar 8", while stepDay
        // and dayLabel also name days up to six ahead.
        QTest::newRow("tomorrow is a date") << "2025-03-08"
                                            << "Mar 8"
                                            << "due Saturday"
                                            << "Due Saturday";
        QTest::newRow("six ahead") << "2025-03-13"
                                   << "Mar 13"
                                   << "due Thursday"
                                   << "Due Thursday";
        QTest::newRow("seven ahead") << "2025-03-14"
                                     << "Mar 14"
                                     << "due Mar 14"
                                     << "Due Mar 14";
        // With no day, stepDay returns nothing instead of a dangling "due"; only dayLabel has
        // words for this case.
        QTest::newRow("no day") << ""
                                << ""
                                << ""
                                << "No day";
        // The text is nine characters long and does not count as a day. relativeDay and stepDay
        // hand it back unchanged, while dayLabel treats it like an empty day.
        QTest::newRow("short day") << "2025-03-1"
                                   << "2025-03-1"
                                   << "2025-03-1"
                                   << "No day";
    }
    void words()
    {
        QFETCH(QString, day);
        QFETCH(QString, relative);
        QFETCH(QString, stepDay);
        QFETCH(QString, label);
        const QString today = QStringLiteral("2025-03-07");
        QCOMPARE(HomeCopy::relativeDay(day, today), relative);
        QCOMPARE(HomeCopy::stepDay(day, today), stepDay);
        QCOMPARE(HomeCopy::dayLabel(day, today), label);
    }

    void prefixesAndMeta()
    {
        const QString today = QStringLiteral("2025-03-07");
        QCOMPARE(HomeCopy::since(QStringLiteral("2025-03-04"), today), QStringLiteral("since Tuesday"));
        QCOMPARE(HomeCopy::asked(today, today), QStringLiteral("Asked today"));
        // 20 February is 15 days before today, past the six-day limit for weekday names, so the
        // date appears after the prefix.
        QCOMPARE(HomeCopy::asked(QStringLiteral("2025-02-20"), today), QStringLiteral("Asked Feb 20"));
        QCOMPARE(HomeCopy::stepMeta(QStringLiteral("Call the bank"), today, today),
                 QStringLiteral("Call the bank · due today"));
        // An unreadable day is dropped together with its separator. stepMeta cannot simply append
        // what stepDay returns, because stepDay echoes some unreadable text, as the "short day"
        // row shows.
        QCOMPARE(HomeCopy::stepMeta(QStringLiteral("Call the bank"), QStringLiteral("someday"), today),
                 QStringLiteral("Call the bank"));
    }

    void mondays()
    {
        QVERIFY(isMonday(QStringLiteral("2025-03-10")));
        QVERIFY(!isMonday(QStringLiteral("2025-03-09")));
        QVERIFY(!isMonday(QString()));
        QVERIFY(!isMonday(QStringLiteral("Monday")));
    }

    // Starting from a weekday, the three days after it leave out Saturday and Sunday. Starting on
    // a weekend, the days simply follow one another.
    void nextThreeDays_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("days");
        QTest::newRow("Friday skips the weekend")
            << "2025-03-07" << QStringList{"2025-03-10", "2025-03-11", "2025-03-12"};
        QTest::newRow("Thursday") << "2025-03-06" << QStringList{"2025-03-07", "2025-03-10", "2025-03-11"};
        // Sunday the 9th is offered here, although the Friday row jumps over it: the starting day
        // decides whether weekends are skipped.
        QTest::newRow("Saturday takes every day")
            << "2025-03-08" << QStringList{"2025-03-09", "2025-03-10", "2025-03-11"};
        QTest::newRow("Sunday") << "2025-03-09" << QStringList{"2025-03-10", "2025-03-11", "2025-03-12"};
        // Unreadable input still yields three entries, each the input itself, so the list keeps
        // its length.
        QTest::newRow("unreadable") << "soon" << QStringList{"soon", "soon", "soon"};
    }
    void nextThreeDays()
    {
        QFETCH(QString, after);
        QFETCH(QStringList, days);
        QCOMPARE(HomeCopy::nextThreeDays(after), days);
    }

    // Weeks run Monday to Sunday. A day up to this Sunday is this week, up to the Sunday after it
    // next week, and beyond that later; today and earlier days have buckets of their own.
    void buckets_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("day");
        QTest::addColumn<Bucket>("bucket");
        // Thursday 2025-03-06: the week ends on Sunday the 9th, the next on the 16th.
        const QString thu = QStringLiteral("2025-03-06");
        QTest::newRow("Thu: Wednesday before") << thu << "2025-03-05" << Bucket::overdue;
        QTest::newRow("Thu: itself") << thu << "2025-03-06" << Bucket::today;
        QTest::newRow("Thu: Sunday after") << thu << "2025-03-09" << Bucket::thisWeek;
        QTest::newRow("Thu: Monday after") << thu << "2025-03-10" << Bucket::nextWeek;
        QTest::newRow("Thu: Sunday after that") << thu << "2025-03-16" << Bucket::nextWeek;
        QTest::newRow("Thu: Monday after that") << thu << "2025-03-17" << Bucket::later;
        const QString sun = QStringLiteral("2025-03-09");
        // On a Sunday the week ends today, so no day is left for thisWeek and tomorrow already
        // belongs to nextWeek.
        QTest::newRow("Sun: tomorrow is next week") << sun << "2025-03-10" << Bucket::nextWeek;
        QTest::newRow("Sun: a week on") << sun << "2025-03-16" << Bucket::nextWeek;
        QTest::newRow("Sun: then later") << sun << "2025-03-17" << Bucket::later;
        const QString sat = QStringLiteral("2025-03-08");
        QTest::newRow("Sat: Sunday is this week") << sat << "2025-03-09" << Bucket::thisWeek;
        QTest::newRow("Sat: Monday is next week") << sat << "2025-03-10" << Bucket::nextWeek;
        const QString eve = QStringLiteral("2024-12-31"); // a Tuesday
        // The week of Tuesday 2024-12-31 ends on 2025-01-05 and the next on 2025-01-12. The year
        // change must not cut either short.
        QTest::newRow("New Year: Thursday") << eve << "2025-01-02" << Bucket::thisWeek;
        QTest::newRow("New Year: Sunday") << eve << "2025-01-05" << Bucket::thisWeek;
        QTest::newRow("New Year: Monday") << eve << "2025-01-06" << Bucket::nextWeek;
        QTest::newRow("New Year: second Sunday") << eve << "2025-01-12" << Bucket::nextWeek;
        QTest::newRow("New Year: later") << eve << "2025-01-13" << Bucket::later;
        QTest::newRow("empty") << thu << "" << Bucket::undated;
        // Eight characters instead of ten. Compared as text, "2025-3-9" would sort after
        // "2025-03-16" and land in later, so badly formed days have to be turned away before any
        // comparison.
        QTest::newRow("no leading zeros") << thu << "2025-3-9" << Bucket::undated;
        QTest::newRow("a date and time") << thu << "2025-03-09T10:00:00Z" << Bucket::undated;
        QTest::newRow("words") << thu << "next week" << Bucket::undated;
        // The form is right, so this is not undated even though no such month exists. Ordering is
        // by text, and "2025-13-01" comes after the last day of next week.
        QTest::newRow("month 13 sorts as text") << thu << "2025-13-01" << Bucket::later;
    }
    void buckets()
    {
        QFETCH(QString, today);
        QFETCH(QString, day);
        QFETCH(Bucket, bucket);
        QCOMPARE(GoalSchedule::bucket(day, today), bucket);
    }

    void weekEnd_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("sunday");
        QTest::newRow("Monday") << "2025-03-10"
                                << "2025-03-16";
        QTest::newRow("Saturday") << "2025-03-15"
                                  << "2025-03-16";
        // A Sunday is the end of its own week and must not move on seven days.
        QTest::newRow("Sunday stays") << "2025-03-16"
                                      << "2025-03-16";
        QTest::newRow("into the next year") << "2024-12-31"
                                            << "2025-01-05";
        // Text that is not a day comes back unchanged, not empty.
        QTest::newRow("not a day") << "soon"
                                   << "soon";
    }
    void weekEnd()
    {
        QFETCH(QString, day);
        QFETCH(QString, sunday);
        QCOMPARE(GoalSchedule::weekEnd(day), sunday);
    }

    // Walks the buckets in the order allBuckets gives, so both lists below pin that order as well
    // as the words. Each raw value must also lead back to the bucket it came from.
    void titles()
    {
        QStringList titles;
        QStringList raws;
        for (Bucket bucket : GoalSchedule::allBuckets()) {
            titles.append(GoalSchedule::title(bucket));
            raws.append(GoalSchedule::rawValue(bucket));
            QCOMPARE(GoalSchedule::bucketFromRaw(GoalSchedule::rawValue(bucket)), std::optional(bucket));
        }
        QCOMPARE(titles, (QStringList{"Overdue", "Today", "This week", "Next week", "Later", "No day yet"}));
        QCOMPARE(raws, (QStringList{"overdue", "today", "thisWeek", "nextWeek", "later", "undated"}));
        // "Today" is the title, while the raw value is "today". Lookup is case-sensitive and does
        // not accept titles.
        QVERIFY(!GoalSchedule::bucketFromRaw(QStringLiteral("Today")));
    }

    // The partner slot fixes today at 2025-03-06. Days in that calendar year show the weekday and
    // no year; days in another year show the year and no weekday.
    void dateTitle_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("title");
        QTest::newRow("same year") << "2025-03-05"
                                   << "by Wed, Mar 5";
        QTest::newRow("later year") << "2027-03-05"
                                    << "by Mar 5, 2027";
        // Only 65 days before today, yet the year is shown: the calendar year decides, not the
        // distance.
        QTest::newRow("earlier year") << "2024-12-31"
                                      << "by Dec 31, 2024";
        QTest::newRow("unreadable day") << "2025-02-30"
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void dateTitle()
    {
        QFETCH(QString, day);
        QFETCH(QString, title);
        QCOMPARE(GoalSchedule::dateTitle(day, QStringLiteral("2025-03-06")), title);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after the class
// or its meta-object code is not linked.
VEZARU_TEST_MAIN(TestCrewDays)
#include "tst_crewdays.moc"
