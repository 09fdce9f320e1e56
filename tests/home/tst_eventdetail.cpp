/*
 * Builds calendar events from plain strings, turns them into an EventDetail and compares the
 * finished texts, so the expected values are exact wording and not just meaning. Times, places and
 * people go through EventDetail::make with a clock set to a named zone, which keeps the results
 * independent of the zone of the machine that runs them. Zone labels, durations and link finding
 * are called directly, because their rules have edges that a whole event would hide. Each test
 * builds its own events, but the zone names EventDetail keeps outlive a single row, and one test
 * is about that.
 */
#include "TestMain.h"
#include "base/LinkFinder.h"
#include "home/CalendarEvent.h"
#include "home/EventDetail.h"

#include <QTest>

#include <thread>

namespace {

// Start and end stay text up to CalendarEvent::make, so a row can pass an empty or unreadable
// value as easily as a real time. The title is fixed because the expected prompts quote "Standup"
// word for word.
CalendarEvent makeEvent(const QString &start, const QString &end, bool allDay = false)
{
    CalendarEvent e = CalendarEvent::make(QStringLiteral("e1"), QStringLiteral("Standup"), start, end, allDay);
    return e;
}

// The location is set on the field after make, so blanks and line breaks in it are part of what
// EventDetail gets to see. The half hour is only there to make the event a readable one.
CalendarEvent at(const QString &location)
{
    CalendarEvent e = makeEvent(QStringLiteral("2025-03-07T17:30:00Z"), QStringLiteral("2025-03-07T18:00:00Z"));
    e.location = location;
    return e;
}

// Takes an IANA zone id such as "Europe/Berlin". QTimeZone becomes invalid for an id the system's
// zone data lacks, so these tests need that data to be present.
ClientClock clockIn(const char *zone)
{
    return ClientClock(QTimeZone(QByteArray(zone)));
}

} // namespace

class TestEventDetail : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QFETCH finds a column by its name and needs the same type as addColumn gave it, so a renamed
    // column has to change in both slots. The << values fill the columns in the order they were
    // added.
    void timedEvents_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("prompt");

        // The United States is still on winter time on 7 March 2025, so 17:30 UTC less 8 hours is
        // 9:30 AM.
        QTest::newRow("Los Angeles, 45 min") << "America/Los_Angeles"
                                             << "2025-03-07T17:30:00Z"
                                             << "2025-03-07T18:15:00Z"
                                             << "9:30 AM to 10:15 AM PT"
                                             << "45 min"
                                             << "Help me prepare for \"Standup\" at 9:30 AM.";
        QTest::newRow("the same event in Berlin") << "Europe/Berlin"
                                                  << "2025-03-07T17:30:00Z"
                                                  << "2025-03-07T18:15:00Z"
                                                  << "6:30 PM to 7:15 PM Germany Time"
                                                  << "45 min"
                                                  << "Help me prepare for \"Standup\" at 6:30 PM.";
        // The -08:00 in the text fixes the instant, and the clock's zone decides how it is shown:
        // 09:30 at -08:00 is 17:30 UTC, which is 12:30 PM in New York at -05:00.
        QTest::newRow("an offset in the text") << "America/New_York"
                                               << "2025-03-07T09:30:00-08:00"
                                               << "2025-03-07T11:30:00-08:00"
                                               << "12:30 PM to 2:30 PM ET"
                                               << "2 hr"
                                               << "Help me prepare for \"Standup\" at 12:30 PM.";
        QTest::newRow("ninety minutes") << "UTC"
                                        << "2025-03-07T09:00:00Z"
                                        << "2025-03-07T10:30:00Z"
                                        << "9:00 AM to 10:30 AM GMT"
                                        << "1 hr 30 min"
                                        << "Help me prepare for \"Standup\" at 9:00 AM.";
        // 07:00 UTC is 11:00 PM on 6 March in Los Angeles and the end is 1:00 AM on the 7th, so
        // the end gets its date. Only the local days count here; the next row has the same
        // instants within one UTC day and shows no date.
        QTest::newRow("past midnight where the person is") << "America/Los_Angeles"
                                                           << "2025-03-07T07:00:00Z"
                                                           << "2025-03-07T09:00:00Z"
                                                           << "11:00 PM to Fri, Mar 7, 1:00 AM PT"
                                                           << "2 hr"
                                                           << "Help me prepare for \"Standup\" at 11:00 PM.";
        QTest::newRow("same instants, one day in UTC") << "UTC"
                                                       << "2025-03-07T07:00:00Z"
                                                       << "2025-03-07T09:00:00Z"
                                                       << "7:00 AM to 9:00 AM GMT"
                                                       << "2 hr"
                                                       << "Help me prepare for \"Standup\" at 7:00 AM.";
        // Clocks jump from 2:00 to 3:00 that night: 09:00 UTC is 1:00 AM at -08:00, and 11:00 UTC
        // is 4:00 AM at -07:00. The length has to come from the instants, giving 2 hr, since
        // subtracting the shown times would give 3.
        QTest::newRow("over the spring change") << "America/Los_Angeles"
                                                << "2025-03-09T09:00:00Z"
                                                << "2025-03-09T11:00:00Z"
                                                << "1:00 AM to 4:00 AM PT"
                                                << "2 hr"
                                                << "Help me prepare for \"Standup\" at 1:00 AM.";
        // An end that is not after the start counts as no end: the range shrinks to the start time
        // and the length is empty, not "0 min". The two rows below expect the same for an earlier
        // end and for a missing one.
        QTest::newRow("end equals start") << "UTC"
                                          << "2025-03-07T09:00:00Z"
                                          << "2025-03-07T09:00:00Z"
                                          << "9:00 AM GMT"
                                          << ""
                                          << "Help me prepare for \"Standup\" at 9:00 AM.";
        QTest::newRow("end before start") << "UTC"
                                          << "2025-03-07T09:00:00Z"
                                          << "2025-03-07T08:00:00Z"
                                          << "9:00 AM GMT"
                                          << ""
                                          << "Help me prepare for \"Standup\" at 9:00 AM.";
        QTest::newRow("no end") << "UTC"
                                << "2025-03-07T09:00:00Z"
                                << ""
                                << "9:00 AM GMT"
                                << ""
                                << "Help me prepare for \"Standup\" at 9:00 AM.";
        // A readable end does not help without a start, so range and length are empty. The prompt
        // stays usable by leaving out its "at" part.
        QTest::newRow("unreadable start") << "UTC"
                                          << "soon"
                                          << "2025-03-07T09:00:00Z"
                                          << ""
                                          << ""
                                          << "Help me prepare for \"Standup\".";
    }
    void timedEvents()
    {
        QFETCH(QString, zone);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, range);
        QFETCH(QString, length);
        QFETCH(QString, prompt);
        // The bytes from toUtf8 live until the end of this statement, and clockIn copies them into
        // its own QByteArray, so the pointer does not dangle.
        const EventDetail detail = EventDetail::make(makeEvent(start, end), clockIn(zone.toUtf8().constData()));
        QCOMPARE(detail.timeRange, range);
        QCOMPARE(detail.length, length);
        QCOMPARE(detail.askPrompt, prompt);
    }

    void allDayEvents_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("range");
        QTest::newRow("one day") << "2025-03-07"
                                 << "2025-03-08" << true << "All day";
        // The end day is the first day after the event. An end of 10 March therefore means the
        // last day is Sunday the 9th, and that is the day shown.
        QTest::newRow("three days, end exclusive") << "2025-03-07"
                                                   << "2025-03-10" << true << "All day, through Sun, Mar 9";
        QTest::newRow("across the year") << "2024-12-30"
                                         << "2025-01-02" << true << "All day, through Wed, Jan 1";
        // A start without a time of day is enough to make the event all-day, even with the flag
        // off.
        QTest::newRow("plain-day start without the flag") << "2025-03-07"
                                                          << "2025-03-09" << false << "All day, through Sat, Mar 8";
        // With no usable end, or one that leaves no day after the start, the text falls back to a
        // single day and has no "through" part.
        QTest::newRow("end not a day") << "2025-03-07"
                                       << "" << true << "All day";
        QTest::newRow("end not after start") << "2025-03-07"
                                             << "2025-03-07" << true << "All day";
        // With the flag on, the date is read off the text as written and not moved into the
        // clock's zone. In Honolulu the end instant falls on 8 March, so converting it would make
        // the 7th the last day instead of the 8th.
        QTest::newRow("flag with date-times") << "2025-03-07T00:00:00Z"
                                              << "2025-03-09T00:00:00Z" << true << "All day, through Sat, Mar 8";
    }
    void allDayEvents()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, flag);
        QFETCH(QString, range);
        // The days are calendar days: a zone far from UTC changes nothing.
        for (const char *zone : {"Pacific/Honolulu", "Asia/Tokyo"}) {
            const EventDetail detail = EventDetail::make(makeEvent(start, end, flag), clockIn(zone));
            QCOMPARE(detail.timeRange, range);
            QCOMPARE(detail.length, QString());
            // An all-day event has no hour to name, so the prompt is the same short form that an
            // unreadable start gives.
            QCOMPARE(detail.askPrompt, QStringLiteral("Help me prepare for \"Standup\"."));
        }
    }

    // The names are kept once made: a zone sharing another's offset on the
    // same day still gets its own, asked in either order and from any thread.
    void zoneLabelsKeepTheirZone_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<QString>("secondLabel");
        // Phoenix keeps standard time all year and Denver does not, yet both are at UTC-7 in
        // January. A label looked up by offset and day alone would hand Denver the name "MST".
        QTest::newRow("Phoenix, then Denver in winter") << "America/Phoenix" << "America/Denver"
                                                        << "2025-01-15T17:00:00Z" << "MST" << "MT";
        // This row uses the next day, so names made for 15 January by the row above do not decide
        // which zone is asked first here.
        QTest::newRow("Denver, then Phoenix in winter") << "America/Denver" << "America/Phoenix"
                                                        << "2025-01-16T17:00:00Z" << "MT" << "MST";
        QTest::newRow("London, then Lisbon") << "Europe/London" << "Europe/Lisbon"
                                             << "2025-01-15T12:00:00Z" << "United Kingdom Time" << "Portugal Time";
    }
    void zoneLabelsKeepTheirZone()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, instant);
        QFETCH(QString, firstLabel);
        QFETCH(QString, secondLabel);
        const QDateTime at = QDateTime::fromString(instant, Qt::ISODate);
        const QTimeZone a(first.toUtf8());
        const QTimeZone b(second.toUtf8());
        QString fromThread;
        // The label is only fetched in the thread and compared outside it, because a failing
        // QCOMPARE merely returns from the function it is in, here the lambda. The join comes
        // before the read, so the captured string has no concurrent use.
        std::thread([&] { fromThread = EventDetail::zoneLabel(at, a); }).join();
        QCOMPARE(fromThread, firstLabel);
        QCOMPARE(EventDetail::zoneLabel(at, a), firstLabel);
        // One and two hours later is still the same local day in the rows above, so the second
        // zone is asked right after the first, and then the first once more, with names already
        // made for that day.
        QCOMPARE(EventDetail::zoneLabel(at.addSecs(3600), b), secondLabel);
        QCOMPARE(EventDetail::zoneLabel(at.addSecs(7200), a), firstLabel);
    }

    // Seconds are rounded to the nearest minute with halves going up: 89.5 s is 1.49 minutes and
    // gives 1, while 90 s is 1.5 and gives 2. Hours are not gathered into days, and a part that is
    // zero is left out once there is an hour.
    void durations_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("20 s") << 20.0 << "0 min";
        QTest::newRow("89.5 s") << 89.5 << "1 min";
        QTest::newRow("90 s") << 90.0 << "2 min";
        QTest::newRow("59 min") << 59.0 * 60 << "59 min";
        QTest::newRow("an hour") << 3600.0 << "1 hr";
        QTest::newRow("a day") << 86400.0 << "24 hr";
        QTest::newRow("1 hr 1 min") << 3660.0 << "1 hr 1 min";
    }
    void durations()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(EventDetail::durationText(seconds), text);
    }

    // The place is what remains of the location after the first link is cut out, along with the
    // blanks and separators left hanging at its edges. The label depends on the link's host.
    void places_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("label");
        QTest::newRow("room and zoom") << "Room 4 - https://zoom.us/j/123?pwd=x"
                                       << "Room 4"
                                       << "https://zoom.us/j/123?pwd=x"
                                       << "Join on Zoom";
        QTest::newRow("only a link") << "  https://meet.google.com/abc-defg-hij \n"
                                     << ""
                                     << "https://meet.google.com/abc-defg-hij"
                                     << "Join on Google Meet";
        // Only the first link is cut out. The second stays in the place as ordinary text, and the
        // "; " between them goes.
        QTest::newRow("two links, the first") << "https://a.example/x; https://zoom.us/j/1"
                                              << "https://zoom.us/j/1"
                                              << "https://a.example/x"
                                              << "Open the link";
        // An ftp address does not count as a link, so the text stays whole and both link and label
        // are empty.
        QTest::newRow("another scheme only") << "ftp://files.example/agenda"
                                             << "ftp://files.example/agenda"
                                             << ""
                                             << "";
        QTest::newRow("zoom subdomain") << "https://acme.zoom.us/j/1"
                                        << ""
                                        << "https://acme.zoom.us/j/1"
                                        << "Join on Zoom";
        // The service name must be the end of the host, not its start: this host belongs to
        // evil.example, so it gets the neutral label.
        QTest::newRow("zoom inside another host") << "https://zoom.us.evil.example/j"
                                                  << ""
                                                  << "https://zoom.us.evil.example/j"
                                                  << "Open the link";
        // The host ends in the letters "zoom.us" but not at a dot, so it is a different domain
        // from acme.zoom.us above.
        QTest::newRow("zoom as a suffix only") << "https://notzoom.us/j"
                                               << ""
                                               << "https://notzoom.us/j"
                                               << "Open the link";
        QTest::newRow("teams, business") << "Teams | https://teams.microsoft.com/l/meetup-join/abc"
                                         << "Teams"
                                         << "https://teams.microsoft.com/l/meetup-join/abc"
                                         << "Join on Teams";
        QTest::newRow("teams, consumer") << "https://teams.live.com/meet/93"
                                         << ""
                                         << "https://teams.live.com/meet/93"
                                         << "Join on Teams";
        // The full stop is not part of the link, so it stays with the place.
        QTest::newRow("bare www, trailing full stop") << "Join at www.webex.com/meet/ann."
                                                      << "Join at ."
                                                      << "http://www.webex.com/meet/ann"
                                                      << "Join on Webex";
        // The closing bracket was opened before the link, so it is not part of it. Both brackets
        // stay behind in the place.
        QTest::newRow("link in brackets") << "Call (https://zoom.us/j/9)"
                                          << "Call ()"
                                          << "https://zoom.us/j/9"
                                          << "Join on Zoom";
        QTest::newRow("no link") << "Café Central, Vienna"
                                 << "Café Central, Vienna"
                                 << ""
                                 << "";
        QTest::newRow("blank") << " \n\t"
                               << ""
                               << ""
                               << "";
    }
    void places()
    {
        QFETCH(QString, location);
        QFETCH(QString, place);
        QFETCH(QString, link);
        QFETCH(QString, label);
        const EventDetail detail = EventDetail::make(at(location), clockIn("UTC"));
        QCOMPARE(detail.place, place);
        // A missing link is compared as an empty string, which lets one text column cover rows
        // with and without a link.
        QCOMPARE(detail.meetingLink ? detail.meetingLink->toString() : QString(), link);
        QCOMPARE(detail.linkLabel, label);
    }

    void people()
    {
        CalendarEvent e = at(QString());
        // Captures the event by reference and builds a new detail on each call, so the changes
        // made to e below show up in the next comparison.
        const auto detail = [&e] { return EventDetail::make(e, clockIn("UTC")); };
        QCOMPARE(detail().organizer, QString());
        QCOMPARE(detail().attendees, QString());
        e.organizer = QStringLiteral("Ann Lee");
        // A count below zero has to read like no count at all instead of "-2 people invited".
        e.attendees = -2;
        QCOMPARE(detail().organizer, QStringLiteral("Organized by Ann Lee"));
        QCOMPARE(detail().attendees, QString());
        e.attendees = 1;
        QCOMPARE(detail().attendees, QStringLiteral("1 person invited"));
        e.attendees = 2;
        QCOMPARE(detail().attendees, QStringLiteral("2 people invited"));
    }

    void linkFinderTrimsPunctuation()
    {
        // The bracket in a_(b) stays because it was opened inside the link, while the comma and
        // exclamation mark after the links are dropped. The www after an @ is part of a mail
        // address and gives no third link.
        const auto links = LinkFinder::find(
            QStringLiteral("See https://x.example/a_(b), then www.y.example! And ann@www.z.example."));
        // A failing QCOMPARE leaves the test, so the indexing below is reached only with two links
        // present.
        QCOMPARE(links.size(), 2);
        QCOMPARE(links[0].url.toString(), QStringLiteral("https://x.example/a_(b)"));
        QCOMPARE(links[1].url.toString(), QStringLiteral("http://www.y.example"));
        // A scheme with no host after it is not a link.
        QVERIFY(LinkFinder::find(QStringLiteral("https:// nothing")).isEmpty());
    }
};

VEZARU_TEST_MAIN(TestEventDetail)
#include "tst_eventdetail.moc"
