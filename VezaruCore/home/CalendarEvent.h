#pragma once
#include "base/Lenient.h"

// One calendar event of the person's day.
struct CalendarEvent
{
    VEZARU_JSON_KEYS(id, summary, start, end, allDay, location, organizer, attendees)
    QString id; // summary + start when the service sends none
    QString summary = QStringLiteral("(no title)");
    QString start; // an instant with offset, or a "yyyy-MM-dd" day for all-day events
    QString end; // all-day events: the day after the last
    bool allDay = false;
    QString location;
    QString organizer;
    qint64 attendees = 0;

    // An event from its first five fields; no place, organiser or attendees.
    static CalendarEvent make(const QString &id, const QString &summary, const QString &start, const QString &end,
                              bool allDay);

    static Decoded<CalendarEvent> decode(const JSONValue &json);
    bool operator==(const CalendarEvent &) const = default;
};

size_t qHash(const CalendarEvent &event, size_t seed = 0);
