#pragma once
#include "base/KeyedList.h"
#include "home/CalendarEvent.h"
#include "home/EventDetail.h"

// One event of "Your day" with the lines its row shows, worked out in the
// person's time zone when the list is applied.
struct DayEventRow
{
    CalendarEvent event;
    EventDetail detail;
    QString timeLabel; // "All day" or "9:30 AM"

    // The row of `event` on `clock`.
    static DayEventRow make(const CalendarEvent &event, const ClientClock &clock);
    bool operator==(const DayEventRow &) const = default;
};

// Today's calendar events, at most six, in order of their start; a row
// unfolds to its details, a join button (web links only) and a question.
class DayEventsListModel : public KeyedList<DayEventRow>
{
    Q_OBJECT

public:
    static constexpr int limit = 6;
    enum Role {
        EventIdRole = Qt::UserRole + 1,
        SummaryRole,
        TimeLabelRole,
        ClockLineRole, // time range and length joined by " · "
        PlaceRole,
        OrganizerRole,
        AttendeesRole,
        MeetingLinkRole, // an http or https link, else empty
        LinkLabelRole,
        AskPromptRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    // Today's events of `events` on `clock`, first six.
    static QList<DayEventRow> rowsFor(const QList<CalendarEvent> &events, const ClientClock &clock);
    // The link a row may open: only http and https.
    static QUrl webLink(const std::optional<QUrl> &link);

protected:
    QString keyOf(const DayEventRow &row) const override { return row.event.id; }
    QVariant roleData(const DayEventRow &row, int role) const override;
};
