/*
 * Picks and orders what the Today page shows from plans, calendar events and approvals. The
 * functions do not call each other: nextUp compares day strings, while events needs the clock both
 * for the day and for the moment an event ends. Ties keep their incoming order because the sorts
 * are stable.
 */
#include "home/TodayComposer.h"

#include "base/Blanks.h"
#include "base/ISODates.h"

#include <algorithm>

namespace TodayComposer {

namespace {

bool isPlainDay(const QString &day)
{
    return ISODates::isDay(day);
}

} // namespace

// Uses the same fields as operator==, so equal items hash alike. Whether an estimate exists is
// hashed first, which sets no estimate apart from an estimate of zero.
size_t qHash(const NextUpItem &item, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, item.goalId);
    seed = combine(seed, item.taskId);
    seed = combine(seed, item.title);
    seed = combine(seed, item.goalLabel);
    seed = combine(seed, item.day);
    seed = combine(seed, item.isOverdue);
    seed = combine(seed, item.estimate.has_value());
    if (item.estimate)
        seed = combine(seed, *item.estimate);
    return seed;
}

const NextUp &NextUp::empty()
{
    static const NextUp none;
    return none;
}

QString greeting(const QString &name, int hour)
{
    // Everything outside 5 to 17 is evening, so 2 at night is too.
    QString out = hour >= 5 && hour <= 11 ? QStringLiteral("Good morning")
        : hour >= 12 && hour <= 17        ? QStringLiteral("Good afternoon")
                                          : QStringLiteral("Good evening");
    const QString trimmed = Blanks::trim(name);
    if (!trimmed.isEmpty())
        out += QStringLiteral(", ") + trimmed;
    return out + QLatin1Char('.');
}

NextUp nextUp(const QList<Plan> &plans, const QString &today, int limit)
{
    QList<NextUpItem> overdue;
    QList<NextUpItem> dueToday;
    for (const Plan &plan : plans) {
        if (plan.goal.state == u"archived")
            continue;
        const QString label = plan.goal.shortName.isEmpty() ? plan.goal.title : plan.goal.shortName;
        for (const GoalTask &task : plan.tasks) {
            if (task.status != u"open" || !isPlainDay(task.day))
                continue;
            // Text comparison of days: against today 2026-03-05, a step on 2026-03-04 is negative
            // and overdue, an equal day is due today, and a later one is skipped.
            const int against = task.day.compare(today);
            if (against > 0)
                continue;
            NextUpItem item{plan.id, task.id, task.title, label, task.day, against < 0, task.estimate};
            (against < 0 ? overdue : dueToday).append(std::move(item));
        }
    }
    std::stable_sort(overdue.begin(), overdue.end(),
                     [](const NextUpItem &a, const NextUpItem &b) { return a.day < b.day; });
    // Today's steps first, in plan order; then what is late, oldest first.
    QList<NextUpItem> all = dueToday + overdue;
    NextUp out;
    out.total = int(all.size());
    // The cut falls at the end, where the most recent overdue steps are. Two steps for today,
    // three overdue and a limit of 4 leave one remainder. A negative limit must become 0, since
    // mid reads a length of -1 as "to the end".
    out.items = all.mid(0, std::max(0, limit));
    out.remainder = out.total - int(out.items.size());
    return out;
}

QList<CalendarEvent> events(const QList<CalendarEvent> &list, const ClientClock &clock)
{
    const QString today = clock.dayString(clock.now());
    const QDateTime now = clock.now();
    struct Kept
    {
        CalendarEvent event;
        QDateTime start; // invalid: earliest
    };
    QList<Kept> kept;
    for (const CalendarEvent &event : list) {
        // All-day events are matched by the date text alone, so no time zone can shift them, and
        // they stay until the day is over.
        if (event.allDay || isPlainDay(event.start)) {
            if (event.start.left(10) == today)
                kept.append({event, ISODates::parse(event.start).value_or(QDateTime())});
            continue;
        }
        const auto start = ISODates::parse(event.start);
        if (!start)
            continue;
        // An event without a readable end counts as ending at its start, so it drops off once it
        // begins.
        const QDateTime end = ISODates::parse(event.end).value_or(*start);
        if (clock.dayString(*start) == today && end > now)
            kept.append({event, *start});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
        // Unreadable starts come first and count as equal to each other; the sort needs such a
        // consistent order.
        if (!a.start.isValid())
            return b.start.isValid();
        if (!b.start.isValid())
            return false;
        return a.start < b.start;
    });
    QList<CalendarEvent> out;
    out.reserve(kept.size());
    for (const Kept &k : std::as_const(kept))
        out.append(k.event);
    return out;
}

QList<Approval> shown(const QList<Approval> &approvals, const std::function<bool(const QString &)> &isShown)
{
    QList<Approval> out;
    // An empty isShown means no filter, and it is tested first because calling an empty
    // std::function throws.
    for (const Approval &approval : approvals)
        if (!isShown || isShown(approval.id))
            out.append(approval);
    return out;
}

} // namespace TodayComposer
