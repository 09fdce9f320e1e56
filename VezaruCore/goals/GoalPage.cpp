/*
 * Derives what a goal's page shows from its plan and conversation rows. build checks the given top
 * line against the plan and replaces it when its step or approval no longer holds; alsoLate and
 * comingUp then share out the remaining open steps, leaving out the one the top line points at.
 * They should therefore get the line that build returned, with the same plan and day. The row
 * functions expect the oldest row first.
 */
#include "goals/GoalPage.h"

#include "base/Blanks.h"

#include "base/Graphemes.h"
#include "base/ISODates.h"
#include "conversation/ThreadRow.h"
#include "goals/HomeCopyDays.h"
#include "goals/Plan.h"

#include <algorithm>

namespace {

QString dayKey(const GoalTask &task)
{
    return ISODates::isDay(task.day) ? task.day : QStringLiteral("9999-99-99");
}

bool isBefore(const QString &day, const QString &today)
{
    // Days are compared as text, which matches date order for the year-month-day form.
    return day != today && day < today;
}

bool isLate(const GoalTask &task, const QString &today)
{
    return ISODates::isDay(task.day) && isBefore(task.day, today);
}

const GoalTask *firstTask(const Plan &plan, const QString &id)
{
    // With duplicate ids the first task in plan order wins.
    for (const GoalTask &task : plan.tasks)
        if (task.id == id)
            return &task;
    return nullptr;
}

// The open steps are sorted by day, so looking at the first is enough: if any step is late, that
// one is.
GoalTop fallback(const std::optional<Plan> &plan, const QString &today)
{
    const QList<GoalTask> open = GoalPage::openSteps(plan);
    if (open.isEmpty())
        return GoalTop::none();
    const GoalTask &first = open.first();
    return isLate(first, today) ? GoalTop::late(first.id) : GoalTop::next(first.id);
}

} // namespace

namespace GoalPage {

QList<GoalTask> openSteps(const std::optional<Plan> &plan)
{
    if (!plan)
        return {};
    QList<GoalTask> open;
    for (const GoalTask &task : plan->tasks)
        if (task.status == u"open")
            open.append(task);
    // The sort must be stable, or steps of the same day would lose their plan order.
    std::stable_sort(open.begin(), open.end(),
                     [](const GoalTask &a, const GoalTask &b) { return dayKey(a) < dayKey(b); });
    return open;
}

bool isUnassigned(const GoalTask &task)
{
    return !task.assignee || (Blanks::isBlankText(task.assignee->name) && Blanks::isBlankText(task.assignee->email));
}

GoalTop build(const GoalTop &top, const std::optional<Plan> &plan, const QString &today,
              const std::function<bool(const QString &)> &isPending)
{
    // Without a plan there is nothing to check against, so the line stays as it came.
    if (!plan)
        return top;
    switch (top.kind) {
    case GoalTop::Case::approval:
        // An empty isPending counts as "not pending", and calling it unchecked would throw.
        return isPending && isPending(top.pid) ? top : fallback(plan, today);
    case GoalTop::Case::late: {
        // The day is compared as text here, without the valid-day test.
        const GoalTask *task = firstTask(*plan, top.taskId);
        // A step that was done, removed or moved to today or later gives way to the fallback. If
        // "a" is done and "b" is late, the line becomes late "b".
        if (task && task->status == u"open" && isBefore(task->day, today))
            return top;
        return fallback(plan, today);
    }
    case GoalTop::Case::waiting:
    case GoalTop::Case::next: {
        // A late step of the person's own comes first.
        for (const GoalTask &task : openSteps(plan))
            if (isUnassigned(task) && isLate(task, today))
                return GoalTop::late(task.id);
        const GoalTask *task = firstTask(*plan, top.taskId);
        if (task && task->status == u"open")
            return top;
        return fallback(plan, today);
    }
    case GoalTop::Case::outcome:
    // These kinds do not depend on an open step and pass through unchanged.
    case GoalTop::Case::planning:
    case GoalTop::Case::missed:
        return top;
    case GoalTop::Case::none:
        return fallback(plan, today);
    }
    return top;
}

QList<GoalTask> alsoLate(const GoalTop &top, const std::optional<Plan> &plan, const QString &today)
{
    if (top.kind == GoalTop::Case::planning)
        return {};
    // Not every line points at a step; without one, no late step is left out.
    const auto pointed = top.stepId();
    QList<GoalTask> out;
    for (const GoalTask &task : openSteps(plan))
        if (isLate(task, today) && !(pointed && task.id == *pointed))
            out.append(task);
    return out;
}

QList<GoalTask> comingUp(const GoalTop &top, const std::optional<Plan> &plan, const QString &today)
{
    if (!plan || top.kind == GoalTop::Case::planning)
        return {};
    const auto pointed = top.stepId();
    QList<GoalTask> out;
    // Steps without a valid day are never late, so they land here, after the dated ones.
    for (const GoalTask &task : openSteps(plan))
        if (!isLate(task, today) && !(pointed && task.id == *pointed))
            out.append(task);
    return out.size() >= 4 ? out.first(3) : out;
}

QList<ThreadRow> recent(const QList<ThreadRow> &rows, bool all)
{
    // Rows are appended in time order, so the newest are at the end and keep their order when cut.
    if (all || rows.size() <= 20)
        return rows;
    return rows.last(20);
}

std::optional<ThreadRow> firstNote(const QList<ThreadRow> &rows)
{
    // Walks from the newest row back, so of several first notes the latest is returned.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (it->kind == u"first-note")
            return *it;
    return std::nullopt;
}

QList<ThreadRow> withoutFirstNote(const QList<ThreadRow> &rows, bool keepAll)
{
    if (keepAll)
        return rows;
    QList<ThreadRow> out;
    for (const ThreadRow &row : rows)
        if (row.kind != u"first-note")
            out.append(row);
    return out;
}

std::optional<QString> lastIncoming(const QList<ThreadRow> &rows)
{
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (it->dir == u"in")
            return it->text;
    return std::nullopt;
}

qint64 unreadCount(const QList<ThreadRow> &rows, const std::optional<QDateTime> &since)
{
    // With no time to compare against, nothing counts as unread.
    if (!since)
        return 0;
    qint64 count = 0;
    for (const ThreadRow &row : rows) {
        // Just the helper's own outgoing rows can be unread.
        if (row.dir != u"out" || row.src != u"helper")
            continue;
        const auto at = ISODates::parse(row.ts);
        // A row stamped exactly at `since` counts as read, and one whose time cannot be parsed is
        // skipped.
        if (at && *at > *since)
            ++count;
    }
    return count;
}

} // namespace GoalPage

QString goalRowKey(const ThreadRow &row)
{
    // Rows that agree in all these parts share a key, even if their text differs after the 24th
    // character.
    return QStringLiteral("goal-row|") + row.ts + u'|' + row.dir + u'|' + row.src + u'|' + row.kind + u'|'
        + Graphemes::left(row.text, 24);
}

std::optional<double> firstNoteGap(const QList<ThreadRow> &rows, const QDateTime &at)
{
    if (rows.size() < 2)
        return std::nullopt;
    const ThreadRow &last = rows.last();
    const ThreadRow &before = rows.at(rows.size() - 2);
    // Only the person's own goal waits on an answer; a goal the helper opened
    // itself has nothing of the person's to ask again.
    if (last.kind != u"first-note" || before.kind != u"goal-start" || before.dir != u"in")
        return std::nullopt;
    const auto noted = ISODates::parse(last.ts);
    if (!noted)
        return std::nullopt;
    // Milliseconds are divided as a double to keep fractions: 1500 ms gives 1.5. The result is
    // negative when `at` lies before the note.
    return double(noted->msecsTo(at)) / 1000.0;
}
