/*
 * Creates calendar events from given fields or from JSON, where missing fields take defaults. The
 * hash covers the same eight fields as equality, so a new field belongs in both.
 */
#include "home/CalendarEvent.h"

CalendarEvent CalendarEvent::make(const QString &id, const QString &summary, const QString &start, const QString &end,
                                  bool allDay)
{
    CalendarEvent out;
    out.id = id;
    out.summary = summary;
    out.start = start;
    out.end = end;
    out.allDay = allDay;
    return out;
}

Decoded<CalendarEvent> CalendarEvent::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    CalendarEvent out;
    out.summary = in->lenientString(K::summary, QStringLiteral("(no title)"));
    out.start = in->lenientString(K::start);
    out.end = in->lenientString(K::end);
    // Must follow the summary and start, which form the fallback: "Lunch" on "2026-03-05" gets the
    // id "Lunch2026-03-05". Two events without ids that share both get the same id.
    out.id = in->lenientString(K::id, out.summary + out.start);
    out.allDay = in->flag(K::allDay);
    out.location = in->lenientString(K::location);
    out.organizer = in->lenientString(K::organizer);
    // The service sends either the number of people or the list of them.
    if (const auto count = in->lenientInt(K::attendees)) {
        // A number is tried first; otherwise a list counts by its length, and anything else leaves
        // 0.
        out.attendees = *count;
    } else if (const JSONValue *list = in->member(K::attendees); list && list->arrayPtr()) {
        out.attendees = list->arrayPtr()->size();
    }
    return out;
}

size_t qHash(const CalendarEvent &e, size_t seed)
{
    return qHashMulti(seed, e.id, e.summary, e.start, e.end, e.allDay, e.location, e.organizer, e.attendees);
}
