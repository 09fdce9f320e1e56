#pragma once
#include "base/ClientClock.h"

#include <QString>
#include <QUrl>

#include <optional>

struct CalendarEvent;

// The lines an expanded calendar row shows: when it runs, how long, where,
// a button to join the meeting, who organised it, who is invited, and a
// ready-made question for the assistant. Times are in the clock's zone.
struct EventDetail
{
    QString timeRange;
    QString length;
    QString place;
    std::optional<QUrl> meetingLink;
    QString linkLabel;
    QString organizer;
    QString attendees;
    QString askPrompt;

    static EventDetail make(const CalendarEvent &event, const ClientClock &clock);

    // "45 min", "2 hr", "1 hr 30 min", from seconds.
    static QString durationText(double seconds);
    // "PT": the zone's short generic name at the instant (Unicode pattern "v", en_US).
    static QString zoneLabel(const QDateTime &instant, const QTimeZone &zone);
    // "Join on Zoom" and the like for known meeting hosts, else "Open the link".
    static QString joinLabel(const QUrl &link);

    bool operator==(const EventDetail &) const = default;
};
