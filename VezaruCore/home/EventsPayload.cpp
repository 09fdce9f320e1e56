/*
 * Reads the calendar resource from JSON, returning the failure when the value can't be opened.
 */
#include "home/EventsPayload.h"

Decoded<EventsPayload> EventsPayload::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return EventsPayload{in->flag(K::absent), in->lenientString(K::timezone), in->list<CalendarEvent>(K::events)};
}
