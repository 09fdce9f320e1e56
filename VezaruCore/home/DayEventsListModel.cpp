/*
 * Prepares today's calendar events for a list view. rowsFor takes the events TodayComposer picks
 * for the clock, and DayEventRow::make works out the texts of each row once, so roleData mostly
 * just hands out stored values. Two roles do more: the clock line is joined, and the meeting link
 * is filtered, on each read.
 */
#include "home/DayEventsListModel.h"

#include "base/ISODates.h"
#include "home/HomeCopy.h"
#include "home/TodayComposer.h"

DayEventRow DayEventRow::make(const CalendarEvent &event, const ClientClock &clock)
{
    DayEventRow row{event, EventDetail::make(event, clock), {}};
    // A start that is neither a plain day nor a readable time leaves the label empty.
    if (event.allDay || ISODates::isDay(event.start))
        row.timeLabel = QStringLiteral("All day");
    else if (const auto start = ISODates::parse(event.start))
        row.timeLabel = clock.timeText(*start);
    return row;
}

QList<DayEventRow> DayEventsListModel::rowsFor(const QList<CalendarEvent> &events, const ClientClock &clock)
{
    QList<DayEventRow> rows;
    for (const CalendarEvent &event : TodayComposer::events(events, clock)) {
        // Checked before appending, so the list stops at six rows and later events are not worked
        // out.
        if (rows.size() == limit)
            break;
        rows.append(DayEventRow::make(event, clock));
    }
    return rows;
}

QUrl DayEventsListModel::webLink(const std::optional<QUrl> &link)
{
    // The location comes from whoever sent the invitation.
    if (!link || !link->isValid())
        return {};
    // Schemes such as file or mailto give an empty URL, which MeetingLinkRole passes on as an
    // empty string.
    const QString scheme = link->scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? *link : QUrl();
}

QHash<int, QByteArray> DayEventsListModel::roleNames() const
{
    return {
        {EventIdRole, "eventId"},     {SummaryRole, "summary"},
        {TimeLabelRole, "timeLabel"}, {ClockLineRole, "clockLine"},
        {PlaceRole, "place"},         {OrganizerRole, "organizer"},
        {AttendeesRole, "attendees"}, {MeetingLinkRole, "meetingLink"},
        {LinkLabelRole, "linkLabel"}, {AskPromptRole, "askPrompt"},
    };
}

QVariant DayEventsListModel::roleData(const DayEventRow &row, int role) const
{
    switch (role) {
    case EventIdRole:
        return row.event.id;
    case SummaryRole:
        return row.event.summary;
    case TimeLabelRole:
        return row.timeLabel;
    case ClockLineRole: {
        QStringList parts;
        // An event without a usable end has no length; skipping empty parts avoids a dangling
        // separator.
        for (const QString &part : {row.detail.timeRange, row.detail.length})
            if (!part.isEmpty())
                parts << part;
        return parts.join(HomeCopy::separator);
    }
    case PlaceRole:
        return row.detail.place;
    case OrganizerRole:
        return row.detail.organizer;
    case AttendeesRole:
        return row.detail.attendees;
    case MeetingLinkRole:
        return webLink(row.detail.meetingLink).toString();
    case LinkLabelRole:
        return row.detail.linkLabel;
    case AskPromptRole:
        return row.detail.askPrompt;
    }
    return {};
}
