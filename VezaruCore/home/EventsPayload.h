#pragma once
#include "home/CalendarEvent.h"

// The "events" dash resource: the person's calendar events of the day.
struct EventsPayload
{
    VEZARU_JSON_KEYS(absent, timezone, events)
    bool absent = false;
    QString timezone; // the calendar's time-zone identifier
    QList<CalendarEvent> events;

    static Decoded<EventsPayload> decode(const JSONValue &json);
    bool operator==(const EventsPayload &) const = default;
};
