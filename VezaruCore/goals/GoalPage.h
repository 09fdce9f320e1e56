#pragma once
#include "goals/GoalStatus.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct GoalTask;
struct Plan;
struct ThreadRow;

// What one goal's page draws from the data it holds: the top line brought up
// to date with the plan, the late and coming-up steps, the conversation fold,
// the helper's first note, the person's last message and the unread count.
// Pure functions.
namespace GoalPage {

// The plan's open steps by day ("9999-99-99" for no valid day), plan order on ties.
QList<GoalTask> openSteps(const std::optional<Plan> &plan);
// No assignee, or one whose name and e-mail are both blank.
bool isUnassigned(const GoalTask &task);
// The payload's top line checked against the current plan.
GoalTop build(const GoalTop &top, const std::optional<Plan> &plan, const QString &today,
              const std::function<bool(const QString &)> &isPending);
QList<GoalTask> alsoLate(const GoalTop &top, const std::optional<Plan> &plan, const QString &today);
// At most three.
QList<GoalTask> comingUp(const GoalTop &top, const std::optional<Plan> &plan, const QString &today);
// The newest 20 rows unless all are asked for.
QList<ThreadRow> recent(const QList<ThreadRow> &rows, bool all);
std::optional<ThreadRow> firstNote(const QList<ThreadRow> &rows);
QList<ThreadRow> withoutFirstNote(const QList<ThreadRow> &rows, bool keepAll);
std::optional<QString> lastIncoming(const QList<ThreadRow> &rows);
qint64 unreadCount(const QList<ThreadRow> &rows, const std::optional<QDateTime> &since);

} // namespace GoalPage

// The identity of a conversation row: time, direction, sender, kind and the
// first 24 characters of its text.
QString goalRowKey(const ThreadRow &row);
// Seconds from the helper's fresh first note to `at`, while the conversation
// ends with the goal's start and that note; none otherwise.
std::optional<double> firstNoteGap(const QList<ThreadRow> &rows, const QDateTime &at);
