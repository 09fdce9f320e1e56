/*
 * Builds the texts of an expanded calendar row. EventDetail::make works through the times, then
 * the location, whose first link becomes the meeting link, then the people, and last the question,
 * which reuses the start time. For timed events it asks zoneLabel for the zone's name. That looks
 * in a label cache shared by all threads under a mutex and, on a miss, calls formattedZoneLabel,
 * which keeps its ICU formats per thread so that no format object is used by two threads at once.
 */
#include "home/EventDetail.h"

#include "base/ISODates.h"
#include "base/LinkFinder.h"
#include "home/CalendarEvent.h"

#include <QHash>
#include <QMutex>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

QString trimmedOf(const QString &text, bool alsoSeparators)
{
    // Commas, semicolons, bars and hyphens are stripped only on request; otherwise just white
    // space goes.
    const auto strip = [alsoSeparators](QChar c) {
        return c.isSpace() || (alsoSeparators && (c == u',' || c == u';' || c == u'|' || c == u'-'));
    };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && strip(text[start]))
        ++start;
    while (end > start && strip(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Meeting hosts per service, tested in this order.
struct Service
{
    const char *label;
    QList<const char *> hosts;
};
const QList<Service> &services()
{
    static const QList<Service> all{
        {"Join on Zoom", {"zoom.us"}},
        {"Join on Google Meet", {"meet.google.com"}},
        {"Join on Teams", {"teams.microsoft.com", "teams.live.com"}},
        {"Join on Webex", {"webex.com"}},
    };
    return all;
}

} // namespace

QString EventDetail::durationText(double seconds)
{
    // Rounding comes before the split into hours, so 3599 seconds become 60 minutes and read "1
    // hr", not "60 min". 5400 seconds give 90 minutes, hence "1 hr 30 min".
    const qint64 minutes = qint64(std::llround(seconds / 60.0));
    const qint64 h = minutes / 60;
    const qint64 m = minutes % 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    if (m == 0)
        return QString::number(h) + QStringLiteral(" hr");
    return QString::number(h) + QStringLiteral(" hr ") + QString::number(m) + QStringLiteral(" min");
}

namespace {

QString formattedZoneLabel(const QDateTime &instant, const QByteArray &id)
{
    // Making a format loads the locale's zone names: a day's events share a
    // few zones, so each thread keeps one format per zone it has seen.
    thread_local std::map<QByteArray, std::unique_ptr<icu::SimpleDateFormat>> formats;
    auto found = formats.find(id);
    if (found == formats.end()) {
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"v"), icu::Locale("en_US"), status);
        if (U_FAILURE(status))
            return {};
        // The format takes ownership of the new zone, so nothing here may delete it.
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
        // Zone ids come from calendars: bounded in practice, never kept without end.
        if (formats.size() >= 64)
            formats.clear();
        // The insert has to follow the clearing above, because found must still point at a live
        // entry when it is used below.
        found = formats.emplace(id, std::move(format)).first;
    }
    icu::UnicodeString out;
    found->second->format(UDate(instant.toMSecsSinceEpoch()), out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

} // namespace

QString EventDetail::zoneLabel(const QDateTime &instant, const QTimeZone &zone)
{
    // An invalid zone falls back to UTC here and in the local time below, so key and label
    // describe the same zone.
    const QByteArray id = zone.isValid() ? zone.id() : QByteArrayLiteral("UTC");
    // Each format looks the zone's country up among all zones, a few
    // milliseconds for a day's events. The name changes only with the zone's
    // offset or its rules, so one is kept per zone, offset and local day, for
    // every thread: the start's warm-up names today's zone for the UI thread.
    const QDateTime local = zone.isValid() ? instant.toTimeZone(zone) : instant.toUTC();
    // The offset is in seconds: a zone one hour ahead of UTC has 3600 in its key, and a change to
    // summer time leads to a new entry.
    QByteArray key = id;
    key += ' ' + QByteArray::number(local.offsetFromUtc()) + ' ' + local.date().toString(Qt::ISODate).toLatin1();
    static QMutex lock;
    static QHash<QByteArray, QString> labels;
    {
        // The lock is let go before the slow formatting. Two threads may therefore miss together
        // and both build the label; the later insert just replaces the earlier one.
        const QMutexLocker locked(&lock);
        if (const auto found = labels.constFind(key); found != labels.cend())
            return *found;
    }
    const QString label = formattedZoneLabel(instant, id);
    // An empty label is not stored, so a format that could not be made is tried again on the next
    // call.
    if (label.isEmpty())
        return label;
    const QMutexLocker locked(&lock);
    if (labels.size() >= 256)
        labels.clear();
    labels.insert(key, label);
    return label;
}

QString EventDetail::joinLabel(const QUrl &link)
{
    const QString host = link.host(QUrl::FullyEncoded).toLower();
    if (!host.isEmpty()) {
        for (const Service &service : services()) {
            for (const char *known : service.hosts) {
                const QLatin1StringView name(known);
                // The added dot lets subdomains match, but not a different host whose name merely
                // ends in the same letters.
                if (host == name || host.endsWith(u'.' + QString(name)))
                    return QString::fromLatin1(service.label);
            }
        }
    }
    return QStringLiteral("Open the link");
}

EventDetail EventDetail::make(const CalendarEvent &event, const ClientClock &clock)
{
    EventDetail out;
    std::optional<QDateTime> startTime;

    // A start that is only a day counts as all day even when the flag is not set.
    const bool allDay = event.allDay || ISODates::isDay(event.start);
    if (!allDay) {
        if (const auto start = ISODates::parse(event.start)) {
            startTime = start;
            const QString label = zoneLabel(*start, clock.timeZone());
            const auto end = ISODates::parse(event.end);
            // An end that is missing, unreadable or not after the start is ignored: the row then
            // shows the start time alone and no length.
            if (end && *end > *start) {
                // Days are compared on the clock, so a meeting that passes local midnight shows
                // the end's day before its time.
                const QString endText = clock.dayString(*start) == clock.dayString(*end)
                    ? clock.timeText(*end)
                    : ISODates::shortDay(clock.dayString(*end)) + QStringLiteral(", ") + clock.timeText(*end);
                out.timeRange = clock.timeText(*start) + QStringLiteral(" to ") + endText + u' ' + label;
                out.length = durationText(double(start->msecsTo(*end)) / 1000.0);
            } else {
                out.timeRange = clock.timeText(*start) + u' ' + label;
            }
        }
    } else {
        // Ten characters cover "yyyy-MM-dd", so a full timestamp on an event flagged as all day
        // still yields its day.
        const QString startDay = event.start.left(10);
        const QString endDay = event.end.left(10);
        out.timeRange = QStringLiteral("All day");
        if (ISODates::isDay(endDay)) {
            // The end day is exclusive, as calendars send it.
            const QString last = ISODates::day(endDay, -1);
            // ISO days sort correctly as text. A start of 2024-05-01 with end 2024-05-02 gives the
            // same day as last and stays "All day"; with end 2024-05-04 the text runs through May
            // 3.
            if (startDay < last)
                out.timeRange = QStringLiteral("All day, through ") + ISODates::shortDay(last);
        }
    }

    const QString location = trimmedOf(event.location, false);
    if (!location.isEmpty()) {
        out.place = location;
        // Only web links are found, so the first one is the meeting link.
        const QList<LinkFinder::Match> links = LinkFinder::find(location);
        if (!links.isEmpty()) {
            const LinkFinder::Match &match = links.first();
            out.meetingLink = match.url;
            QString rest = location;
            // If "Room 4, " stands before the link, removing the link leaves a trailing comma,
            // which the wider trim takes off. A location that is nothing but a link ends with an
            // empty place.
            rest.remove(match.start, match.length);
            out.place = trimmedOf(rest, true);
        }
    }
    if (out.meetingLink)
        out.linkLabel = joinLabel(*out.meetingLink);

    if (!event.organizer.isEmpty())
        out.organizer = QStringLiteral("Organized by ") + event.organizer;
    if (event.attendees == 1)
        out.attendees = QStringLiteral("1 person invited");
    else if (event.attendees > 1)
        out.attendees = QString::number(event.attendees) + QStringLiteral(" people invited");

    out.askPrompt = QStringLiteral("Help me prepare for \"") + event.summary + u'"';
    // startTime is set only for a timed event with a readable start; otherwise the sentence closes
    // right after the summary.
    out.askPrompt += startTime ? QStringLiteral(" at ") + clock.timeText(*startTime) + u'.' : QStringLiteral(".");
    return out;
}
