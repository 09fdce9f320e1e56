#pragma once
#include "base/ClientClock.h"
#include "decisions/Approval.h"
#include "goals/Plan.h"
#include "home/CalendarEvent.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the Today page shows, from the dash payloads: the greeting, the goal
// steps due today or overdue, today's events that still matter and the drafts
// still shown. Pure; dates come from today's day string or the clock.
namespace TodayComposer {

struct NextUpItem
{
    QString goalId;
    QString taskId;
    QString title;
    QString goalLabel; // short name, else title
    QString day;
    bool isOverdue = false;
    std::optional<qint64> estimate; // minutes

    QString id() const { return goalId + QLatin1Char('/') + taskId; }
    bool operator==(const NextUpItem &) const = default;
};

size_t qHash(const NextUpItem &item, size_t seed = 0);

struct NextUp
{
    QList<NextUpItem> items; // at most the limit
    int remainder = 0; // total - items
    int total = 0;

    static const NextUp &empty();
    bool operator==(const NextUp &) const = default;
};

// "Good morning, Ada." / "Good evening."
QString greeting(const QString &name, int hour);
// Open steps due today or before, overdue first (oldest first), then today's.
NextUp nextUp(const QList<Plan> &plans, const QString &today, int limit);
// All-day events of today, and timed events that start today and have not ended.
QList<CalendarEvent> events(const QList<CalendarEvent> &events, const ClientClock &clock);
QList<Approval> shown(const QList<Approval> &approvals, const std::function<bool(const QString &)> &isShown);

} // namespace TodayComposer
