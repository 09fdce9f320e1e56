/*
 * Checks how date texts become instants, how days and times are written in a given zone, and how a
 * client clock picks its zone and its current day. Most tests come in pairs: the slot ending in
 * _data fills a table and the slot it is named after runs once per row. The device zone is set
 * once, before any row, and the rows for texts without a zone depend on it. Expected instants are
 * built in UTC, and ManualClock supplies "now", so results do not hang on the real time.
 */
#include "TestMain.h"
#include "base/ClientClock.h"
#include "base/Clock.h"
#include "base/DatePattern.h"
#include "base/ISODates.h"

#include <QTest>

#include <ctime>

namespace {
// Parts left out are zero, so utc(2025, 3, 7) is midnight. An impossible date gives an invalid
// QDateTime, which parse() below would take to mean that no result is expected.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}
QTimeZone zone(const char *name)
{
    return QTimeZone(QByteArray(name));
}
} // namespace

class TestDates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A device zone away from UTC, so texts without a zone show where they are read.
        qputenv("TZ", "America/New_York");
        // Makes the C library read the changed TZ; setting the variable alone need not change the
        // local time it works with.
        tzset();
        // Stops the whole run early on a machine without zone data, instead of failing row by row:
        // Qt Test runs no test function once initTestCase fails.
        QVERIFY(zone("America/New_York").isValid());
        QVERIFY(zone("Europe/Berlin").isValid());
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: none

        // A plain day is midnight UTC, not midnight in the device zone, which would be 05:00 UTC
        // here.
        QTest::newRow("plain day") << "2025-03-07" << utc(2025, 3, 7);
        QTest::newRow("day, spaces around") << " 2025-03-07 " << utc(2025, 3, 7);
        QTest::newRow("day, tab and no-break space") << "\t2025-03-07\u00a0" << utc(2025, 3, 7);
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("only spaces") << "   " << QDateTime();
        QTest::newRow("month 13") << "2025-13-01" << QDateTime();
        QTest::newRow("day 32") << "2025-01-32" << QDateTime();
        QTest::newRow("Feb 29 off a leap year") << "2025-02-29" << QDateTime();
        // Trimming takes spaces, tabs and no-break spaces but leaves line breaks. QString::trimmed
        // would drop those too and let this row through.
        QTest::newRow("line break not trimmed") << "2025-03-07\n" << QDateTime();
        QTest::newRow("fraction, Z") << "2025-03-07T10:20:30.250Z" << utc(2025, 3, 7, 10, 20, 30, 250);
        // QDateTime holds milliseconds, so .123456 comes out as 123.
        QTest::newRow("fraction, long") << "2025-03-07T10:20:30.123456Z" << utc(2025, 3, 7, 10, 20, 30, 123);
        QTest::newRow("seconds, Z") << "2025-03-07T10:20:30Z" << utc(2025, 3, 7, 10, 20, 30);
        QTest::newRow("offset, four digits") << "2025-03-07T10:20:30+0100" << utc(2025, 3, 7, 9, 20, 30);
        // The offset is taken off the written time: 10:20:30 at -08:00 is 18:20:30 UTC.
        QTest::newRow("offset, colon") << "2025-03-07T10:20:30-08:00" << utc(2025, 3, 7, 18, 20, 30);
        QTest::newRow("minutes only, offset") << "2025-03-07T10:20+01:00" << utc(2025, 3, 7, 9, 20);
        QTest::newRow("minutes only, Z") << "2025-03-07T10:20Z" << utc(2025, 3, 7, 10, 20);
        // New York is on EST (UTC-5) on 7 March 2025.
        QTest::newRow("no zone: device zone") << "2025-03-07T10:20:30" << utc(2025, 3, 7, 15, 20, 30);
        // Without a zone only the form with whole seconds is read; minutes alone or a fraction
        // need a Z or an offset.
        QTest::newRow("no zone, minutes only") << "2025-03-07T10:20" << QDateTime();
        QTest::newRow("no zone, fraction") << "2025-03-07T10:20:30.5" << QDateTime();
        // Hour 24 is refused rather than rolled over to midnight of the next day.
        QTest::newRow("hour 24") << "2025-03-07T24:00:00Z" << QDateTime();
        QTest::newRow("offset hours 24") << "2025-03-07T10:00:00+24:00" << QDateTime();
        QTest::newRow("space for T") << "2025-03-07 10:20:30Z" << QDateTime();
        QTest::newRow("words") << "soon" << QDateTime();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = ISODates::parse(text);
        // An invalid expected value means the text must be refused. The failure message shows what
        // was read instead, and the return keeps the empty result from being dereferenced below.
        if (!expected.isValid()) {
            QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString(Qt::ISODateWithMs) : QString()));
            return;
        }
        QVERIFY(parsed);
        // Compares instants only; which zone the result carries is not checked.
        QCOMPARE(parsed->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    void isDay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("day");
        QTest::newRow("day") << "2025-03-07" << true;
        // Only the shape is asked about here, so month 13 passes although parse() refuses the same
        // text.
        QTest::newRow("impossible but day-shaped") << "2025-13-01" << true;
        QTest::newRow("short fields") << "2025-3-7" << false;
        QTest::newRow("with time") << "2025-03-07T00:00" << false;
        // Nothing is trimmed here, unlike in parse(), which accepts spaces around a day.
        QTest::newRow("space before") << " 2025-03-07" << false;
        QTest::newRow("space after") << "2025-03-07 " << false;
        QTest::newRow("line break") << "2025-03-07\n" << false;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٢٠٢٥-٠٣-٠٧") << true;
        QTest::newRow("empty") << "" << false;
    }
    void isDay()
    {
        QFETCH(QString, text);
        QFETCH(bool, day);
        QCOMPARE(ISODates::isDay(text), day);
    }

    void unreadableDigitsAreNotADate()
    {
        // Day-shaped, so no other form is tried; only ASCII digits are read.
        QVERIFY(!ISODates::parse(QString::fromUtf8("٢٠٢٥-٠٣-٠٧")));
    }

    void dayAdding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        QTest::newRow("into March") << "2025-02-28" << 1 << "2025-03-01";
        QTest::newRow("leap day") << "2024-02-28" << 1 << "2024-02-29";
        QTest::newRow("new year") << "2024-12-31" << 1 << "2025-01-01";
        QTest::newRow("back into February") << "2025-03-01" << -1 << "2025-02-28";
        QTest::newRow("zero") << "2025-03-07" << 0 << "2025-03-07";
        // No February 29 lies between these dates, so 365 days lead to the same day of the next
        // year.
        QTest::newRow("a year") << "2025-03-07" << 365 << "2026-03-07";
        // Day strings across clock changes never shift.
        QTest::newRow("New York spring forward") << "2025-03-08" << 1 << "2025-03-09";
        QTest::newRow("New York fall back") << "2025-11-02" << 1 << "2025-11-03";
        QTest::newRow("Berlin spring forward") << "2025-03-30" << -1 << "2025-03-29";
        QTest::newRow("Berlin fall back") << "2025-10-26" << 7 << "2025-11-02";
        // 20:00 at -08:00 is 04:00 UTC on March 8, and one day more is March 9. Counting from the
        // written date would give March 8.
        QTest::newRow("date-time: its UTC day") << "2025-03-07T20:00:00-08:00" << 1 << "2025-03-09";
        // Text that cannot be read comes back unchanged, whatever the number of days.
        QTest::newRow("words") << "soon" << 3 << "soon";
        // Shaped like a day but not a real one: it is returned as it stands, not rolled over into
        // March.
        QTest::newRow("impossible day") << "2025-02-30" << 1 << "2025-02-30";
    }
    void dayAdding()
    {
        QFETCH(QString, text);
        QFETCH(int, days);
        QFETCH(QString, expected);
        QCOMPARE(ISODates::day(text, days), expected);
    }

    void dayFormats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("zoneName");
        QTest::addColumn<QString>("shortDay");
        QTest::addColumn<QString>("longDay");
        QTest::newRow("plain day") << "2025-03-07" << QByteArray("UTC") << "Fri, Mar 7"
                                   << "Friday, March 7";
        // A plain day is a calendar date: west of UTC it must not become the day before.
        QTest::newRow("plain day, Los Angeles") << "2025-03-07" << QByteArray("America/Los_Angeles") << "Fri, Mar 7"
                                                << "Friday, March 7";
        QTest::newRow("plain day, New York spring forward")
            << "2025-03-09" << QByteArray("America/New_York") << "Sun, Mar 9"
            << "Sunday, March 9";
        QTest::newRow("plain day, Tokyo") << "2025-03-07" << QByteArray("Asia/Tokyo") << "Fri, Mar 7"
                                          << "Friday, March 7";
        // An evening on the west coast is still that evening's date, not the next UTC day.
        QTest::newRow("evening in Los Angeles")
            << "2025-03-07T20:00:00-08:00" << QByteArray("America/Los_Angeles") << "Fri, Mar 7"
            << "Friday, March 7";
        // The instant of the row above, now 04:00 on March 8, so the zone passed in decides the
        // day and not the offset in the text.
        QTest::newRow("same instant in UTC") << "2025-03-07T20:00:00-08:00" << QByteArray("UTC") << "Sat, Mar 8"
                                             << "Saturday, March 8";
        // 23:30 UTC is 00:30 in Berlin, still on winter time (UTC+1); the clocks change only at
        // 01:00 UTC.
        QTest::newRow("Berlin just after midnight")
            << "2025-03-29T23:30:00Z" << QByteArray("Europe/Berlin") << "Sun, Mar 30"
            << "Sunday, March 30";
        QTest::newRow("words") << "later" << QByteArray("UTC") << "later"
                               << "later";
        // The fallback is the text as passed in, with its spaces, not a trimmed copy.
        QTest::newRow("spaces kept on failure") << " nope " << QByteArray("UTC") << " nope "
                                                << " nope ";
    }
    void dayFormats()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, zoneName);
        QFETCH(QString, shortDay);
        QFETCH(QString, longDay);
        const QTimeZone z(zoneName);
        // A zone missing on this machine fails here, before it can show up as a wrong day below.
        QVERIFY(z.isValid());
        QCOMPARE(ISODates::shortDay(text, z), shortDay);
        QCOMPARE(ISODates::longDay(text, z), longDay);
    }

    void formatPatterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("MMM d, yyyy") << "2027-03-05"
                                     << "MMM d, yyyy"
                                     << "Mar 5, 2027";
        // Patterns use the Unicode letters, not Qt's own: EEEE is the full weekday name, which Qt
        // writes as dddd, and a stands for AM or PM.
        QTest::newRow("EEEE") << "2025-03-03"
                              << "EEEE"
                              << "Monday";
        QTest::newRow("numeric") << "2025-03-07T09:05:03Z"
                                 << "yyyy-MM-dd HH:mm:ss"
                                 << "2025-03-07 09:05:03";
        // On the 12-hour clock hour 0 is written as 12, so 00:05 becomes 12:05 AM.
        QTest::newRow("12-hour") << "2025-03-07T00:05:00Z"
                                 << "h:mm a"
                                 << "12:05 AM";
        // Text between single quotes is copied as it is, and a doubled quote inside it gives one
        // apostrophe. Letters such as the a in 'at' are therefore not read as fields.
        QTest::newRow("quoted text") << "2025-03-07T15:07:00Z"
                                     << "'at' h 'o''clock' a"
                                     << "at 3 o'clock PM";
        QTest::newRow("short year, padded day") << "2025-03-07"
                                                << "dd/MM/yy"
                                                << "07/03/25";
        // The number of S letters sets how many fraction digits are written: 250 ms with SS gives
        // 25.
        QTest::newRow("fraction") << "2025-03-07T10:20:30.250Z"
                                  << "ss.SS"
                                  << "30.25";
    }
    void formatPatterns()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // UTC is passed so the device zone cannot shift the result; in New York the 09:05:03 row
        // would read 04:05:03.
        QCOMPARE(ISODates::format(text, pattern, QTimeZone::utc()), expected);
    }

    void namesStayEnglish()
    {
        // Keeps a copy of the current default locale. It is put back before the comparisons
        // because a failing QCOMPARE leaves the function at once and would leave German set for
        // the tests that follow.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = ISODates::longDay(QStringLiteral("2025-03-07"));
        const QString time = ClientClock(QTimeZone::utc()).timeText(utc(2025, 3, 7, 15, 7));
        QLocale::setDefault(before);
        QCOMPARE(text, QStringLiteral("Friday, March 7"));
        QCOMPARE(time, QStringLiteral("3:07 PM"));
    }

    // Day strings and clock times around the clock changes of 2025.
    void clockTable_data()
    {
        QTest::addColumn<QByteArray>("zoneName");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("hour");

        // 05:30 UTC less 8 hours is 21:30 on the day before, so both the day and the hour have to
        // come from the zone.
        QTest::newRow("LA, evening before")
            << QByteArray("America/Los_Angeles") << utc(2025, 3, 8, 5, 30) << "2025-03-07"
            << "9:30 PM" << 21;
        QTest::newRow("UTC 15:07") << QByteArray("UTC") << utc(2025, 3, 7, 15, 7) << "2025-03-07"
                                   << "3:07 PM" << 15;
        QTest::newRow("UTC 00:05") << QByteArray("UTC") << utc(2025, 3, 7, 0, 5) << "2025-03-07"
                                   << "12:05 AM" << 0;
        QTest::newRow("UTC noon") << QByteArray("UTC") << utc(2025, 3, 7, 12, 0) << "2025-03-07"
                                  << "12:00 PM" << 12;
        // New York springs forward at 02:00 EST (07:00 UTC) on 9 March.
        QTest::newRow("NY, last EST minute of 8 Mar")
            << QByteArray("America/New_York") << utc(2025, 3, 9, 4, 59) << "2025-03-08"
            << "11:59 PM" << 23;
        QTest::newRow("NY, 9 Mar begins") << QByteArray("America/New_York") << utc(2025, 3, 9, 5, 0) << "2025-03-09"
                                          << "12:00 AM" << 0;
        // One minute of real time separates this row from the next, yet the local time goes from
        // 1:59 to 3:00: the offset changes from -5 to -4 hours and 2 o'clock never occurs.
        QTest::newRow("NY, before the jump") << QByteArray("America/New_York") << utc(2025, 3, 9, 6, 59) << "2025-03-09"
                                             << "1:59 AM" << 1;
        QTest::newRow("NY, after the jump") << QByteArray("America/New_York") << utc(2025, 3, 9, 7, 0) << "2025-03-09"
                                            << "3:00 AM" << 3;
        // New York falls back at 02:00 EDT (06:00 UTC) on 2 November: 1:30 happens twice.
        QTest::newRow("NY, first 1:30") << QByteArray("America/New_York") << utc(2025, 11, 2, 5, 30) << "2025-11-02"
                                        << "1:30 AM" << 1;
        // An hour after the first 1:30 the offset is -5 instead of -4 hours, so 06:30 UTC gives
        // the same local time again.
        QTest::newRow("NY, second 1:30") << QByteArray("America/New_York") << utc(2025, 11, 2, 6, 30) << "2025-11-02"
                                         << "1:30 AM" << 1;
        // This day lasts 25 hours, from 04:00 UTC on November 2 to 05:00 UTC on the 3rd. Adding 24
        // hours to its start would not reach the next day.
        QTest::newRow("NY, 2 Nov ends on EST")
            << QByteArray("America/New_York") << utc(2025, 11, 3, 4, 59) << "2025-11-02"
            << "11:59 PM" << 23;
        // Berlin springs forward at 01:00 UTC on 30 March and falls back at 01:00 UTC on 26 October.
        QTest::newRow("Berlin, 30 Mar begins on CET")
            << QByteArray("Europe/Berlin") << utc(2025, 3, 29, 23, 0) << "2025-03-30"
            << "12:00 AM" << 0;
        QTest::newRow("Berlin, before the jump")
            << QByteArray("Europe/Berlin") << utc(2025, 3, 30, 0, 59) << "2025-03-30"
            << "1:59 AM" << 1;
        // The offset grows from 1 to 2 hours at this instant, so 01:00 UTC reads 3:00, one minute
        // after 1:59.
        QTest::newRow("Berlin, after the jump") << QByteArray("Europe/Berlin") << utc(2025, 3, 30, 1, 0) << "2025-03-30"
                                                << "3:00 AM" << 3;
        QTest::newRow("Berlin, 30 Mar ends on CEST")
            << QByteArray("Europe/Berlin") << utc(2025, 3, 30, 21, 59) << "2025-03-30"
            << "11:59 PM" << 23;
        QTest::newRow("Berlin, first 2:30") << QByteArray("Europe/Berlin") << utc(2025, 10, 26, 0, 30) << "2025-10-26"
                                            << "2:30 AM" << 2;
        // 01:30 UTC plus 1 hour; the row above is 00:30 UTC plus 2 hours. Both read 2:30 on the
        // same day.
        QTest::newRow("Berlin, second 2:30") << QByteArray("Europe/Berlin") << utc(2025, 10, 26, 1, 30) << "2025-10-26"
                                             << "2:30 AM" << 2;
        // 22:00 UTC plus 2 hours is exactly midnight, which already belongs to the 26th.
        QTest::newRow("Berlin, 25 Oct ends on CEST")
            << QByteArray("Europe/Berlin") << utc(2025, 10, 25, 22, 0) << "2025-10-26"
            << "12:00 AM" << 0;
    }
    void clockTable()
    {
        QFETCH(QByteArray, zoneName);
        QFETCH(QDateTime, instant);
        QFETCH(QString, day);
        QFETCH(QString, time);
        QFETCH(int, hour);
        // Declared before the client clock, which is given its address, so it is also destroyed
        // after it.
        ManualClock manual(instant);
        const ClientClock clock(QTimeZone(zoneName), &manual);
        QCOMPARE(clock.dayString(instant), day);
        // today() and hour() take "now" from the manual clock, while dayString() and timeText()
        // are handed the instant. Both are the same moment, so the two ways must agree.
        QCOMPARE(clock.today(), day);
        QCOMPARE(clock.timeText(instant), time);
        QCOMPARE(clock.hour(), hour);
    }

    void clockFollowsItsClock()
    {
        // 23:00 UTC is exactly midnight in Berlin, so the day there is already the 8th. Setting
        // the clock back one minute must give the 7th again, which a remembered day would not.
        ManualClock manual(utc(2025, 3, 7, 23, 0));
        const ClientClock clock(zone("Europe/Berlin"), &manual);
        QCOMPARE(clock.today(), QStringLiteral("2025-03-08"));
        manual.setNow(utc(2025, 3, 7, 22, 59));
        QCOMPARE(clock.today(), QStringLiteral("2025-03-07"));
        // An invalid time gives a string of zeros that still has the shape of a day, not an empty
        // one.
        QCOMPARE(clock.dayString(QDateTime()), QStringLiteral("0000-00-00"));

        // Built from a clock alone, it takes that clock's zone.
        manual.setTimeZone(zone("Asia/Tokyo"));
        // The manual clock still stands at 22:59 UTC on the 7th, which is 07:59 on the 8th in
        // Tokyo.
        QCOMPARE(ClientClock(&manual).today(), QStringLiteral("2025-03-08"));
    }

    void zoneByName_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("fallback"); // "-": none
        QTest::addColumn<QByteArray>("expected"); // empty: the device's zone
        // An empty name counts as unknown, so the fallback is tried next, and after that the
        // device's zone.
        QTest::newRow("empty name, fallback") << ""
                                              << "Europe/Paris" << QByteArray("Europe/Paris");
        QTest::newRow("unknown name, no fallback") << "Mars/Olympus"
                                                   << "-" << QByteArray();
        QTest::newRow("known name wins") << "Asia/Tokyo"
                                         << "Europe/Paris" << QByteArray("Asia/Tokyo");
        QTest::newRow("unknown both") << "Nowhere/X"
                                      << "Nowhere/Y" << QByteArray();
        // An empty fallback behaves like no fallback at all.
        QTest::newRow("empty fallback") << ""
                                        << "" << QByteArray();
        // The leading space makes the name unknown. It is not trimmed into a match, so the
        // fallback wins.
        QTest::newRow("not trimmed") << " Europe/Paris"
                                     << "Asia/Tokyo" << QByteArray("Asia/Tokyo");
        // A name that is really a path must not be taken for a zone, even where it leads to an
        // existing zone file.
        QTest::newRow("climbs out of the zone folder") << "../../../etc/localtime"
                                                       << "-" << QByteArray();
        QTest::newRow("absolute path") << "/etc/localtime"
                                       << "Europe/Paris" << QByteArray("Europe/Paris");
    }
    void zoneByName()
    {
        QFETCH(QString, named);
        QFETCH(QString, fallback);
        QFETCH(QByteArray, expected);
        // The column holds plain strings, and an empty fallback is a case of its own, so "-" marks
        // the rows that pass none.
        const std::optional<QString> fb = fallback == QLatin1String("-") ? std::nullopt : std::optional(fallback);
        const QTimeZone picked = ClientClock::timeZone(named, fb);
        // Where no name is expected, the id must be that of the system zone, which initTestCase
        // set through TZ.
        QCOMPARE(picked.id(), expected.isEmpty() ? QTimeZone::systemTimeZone().id() : expected);
    }
};

VEZARU_TEST_MAIN(TestDates)
#include "tst_dates.moc"
