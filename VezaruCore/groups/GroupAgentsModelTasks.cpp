// The task operations of GroupAgentsModel: the same checks and sentences as
// the service, the change shown at once, a quiet reload after success and
// the row put back after a refusal.
#include "groups/GroupAgentsModel.h"

#include "base/Graphemes.h"
#include "groups/GroupAgentsCopy.h"

namespace {
// Gives the position of the task with this id, or -1 when it is absent; searched anew after a wait
// because the list may have changed.
qsizetype indexOf(const QList<GroupTask> &tasks, const QString &id)
{
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks.at(i).id == id)
            return i;
    }
    return -1;
}

// An answer known before any call.
QCoro::Task<std::optional<QString>> answer(std::optional<QString> text)
{
    co_return text;
}
} // namespace

// Both references are copied into createTaskIn's by-value parameters, which the coroutine keeps
// across its waits.
QCoro::Task<std::optional<QString>> GroupAgentsModel::createTask(const QString &goalId, const GroupTaskDraft &draft)
{
    return createTaskIn(Self(this), goalId, draft);
}

// The task is not shown ahead of the answer, unlike the changes in runTaskChange: its row is built
// from what the service returns.
QCoro::Task<std::optional<QString>> GroupAgentsModel::createTaskIn(Self self, QString goalId, GroupTaskDraft draft)
{
    if (!self || !self->canAssign())
        co_return GroupAgentsCopy::tasksByOwnerOrManager;
    // The draft is checked before the busy key is taken, so a refused draft has nothing to
    // release.
    const GroupTaskDraft::Check check = draft.check();
    if (check != GroupTaskDraft::Check::ok)
        co_return GroupAgentsCopy::text(check);
    // The key is not tied to a goal, so a second new task is refused during the wait even when it
    // belongs to another goal.
    if (!self->takeBusy(newTaskKey))
        co_return GroupAgentsCopy::stillSaving;

    const Api api = self->m_api;
    const auto result = co_await api->createTask(self->m_groupId, goalId, draft);
    if (!self)
        co_return result ? std::nullopt : std::optional<QString>(GroupAgentsCopy::message(result.error()));
    if (!result) {
        self->m_busy.remove(newTaskKey);
        co_return GroupAgentsCopy::message(result.error());
    }
    if (result->has_value()) {
        const GroupTask &created = **result;
        QList<GroupTask> tasks = self->tasks(goalId);
        // A reload may have listed the new task during the wait. Removing it by id first leaves a
        // single row, at the end.
        tasks.removeIf([&](const GroupTask &task) { return task.id == created.id; });
        tasks.append(created);
        self->setTaskList(goalId, std::move(tasks));
        // An idle goal becomes ready, since it now has a list to show; another load state is left
        // as it is.
        if (self->taskLoad(goalId).isIdle())
            self->setTaskLoad(goalId, GroupLoad::makeReady());
    } else {
        // Made, but the answer could not be read: the list shows it.
        co_await loadTasksIn(self, goalId, false);
        // The reload is a second wait, so the model may have gone again. The task was made either
        // way, hence success.
        if (!self)
            co_return std::nullopt;
    }
    // Held until the reload has ended, so the next task cannot start while this one is still being
    // brought into the list.
    self->m_busy.remove(newTaskKey);
    co_return std::nullopt;
}

// The shared path of the task changes below: edit the row at once, send the call, then reload on
// success or undo on refusal. It does not check who may make the change; callers must do that
// first.
QCoro::Task<std::optional<QString>> GroupAgentsModel::runTaskChange(Self self, GroupTask task, TaskEdit edit, Call call)
{
    if (!self)
        co_return GroupAgentsCopy::gone;
    if (!self->takeBusy(task.id))
        co_return GroupAgentsCopy::stillSaving;

    // Stays empty when the task is not in a loaded list. The call is still sent and its outcome
    // reported, but there is then nothing to reload or undo.
    std::optional<std::pair<GroupTask, GroupTask>> change; // before, after
    if (self->m_taskLists.contains(task.goal)) {
        QList<GroupTask> tasks = self->m_taskLists.value(task.goal);
        const qsizetype at = indexOf(tasks, task.id);
        if (at >= 0) {
            // The row before the edit is what a refusal restores; the row after it shows later
            // whether our edit is still in place.
            const GroupTask before = tasks.at(at);
            edit(tasks[at]);
            change = std::make_pair(before, tasks.at(at));
            self->setTaskList(task.goal, std::move(tasks));
        }
    }

    const auto result = co_await call(self->m_api);
    if (!self)
        co_return result ? std::nullopt : std::optional<QString>(GroupAgentsCopy::message(result.error()));
    if (result) {
        // The edit was a local guess at the new row; the reload replaces it with what the service
        // holds. The busy key is kept until then.
        if (change) {
            co_await loadTasksIn(self, task.goal, true);
            if (!self)
                co_return std::nullopt;
        }
        self->m_busy.remove(task.id);
        co_return std::nullopt;
    }

    // The list is looked up again because it may have been dropped or replaced during the wait.
    if (change && self->m_taskLists.contains(task.goal)) {
        QList<GroupTask> tasks = self->m_taskLists.value(task.goal);
        const qsizetype at = indexOf(tasks, task.id);
        // Example: accept turned an open row into accepted and was refused. If the row still
        // equals that accepted version, it goes back to open; if a reload has made it done, it
        // stays done.
        if (at >= 0 && tasks.at(at) == change->second) {
            tasks[at] = change->first;
            self->setTaskList(task.goal, std::move(tasks));
        }
    }
    self->m_busy.remove(task.id);
    co_return GroupAgentsCopy::message(result.error());
}

// Ownership of the task is checked here, before runTaskChange, so a refusal changes no row and
// sends no call.
QCoro::Task<std::optional<QString>> GroupAgentsModel::accept(const GroupTask &task)
{
    if (!isMine(task))
        return answer(GroupAgentsCopy::notYourTask);
    const QString groupId = m_groupId;
    const QString taskId = task.id;
    return runTaskChange(
        Self(this), task, [](GroupTask &row) { row.state = GroupTaskState::accepted; },
        [groupId, taskId](Api api) { return api->accept(groupId, taskId); });
}

QCoro::Task<std::optional<QString>> GroupAgentsModel::decline(const GroupTask &task, const QString &reason)
{
    if (!isMine(task))
        return answer(GroupAgentsCopy::notYourTask);
    // The trimmed reason is the one checked, stored and sent, so a reason of spaces counts as
    // empty.
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty())
        return answer(GroupAgentsCopy::reasonEmpty);
    // The length comes from Graphemes::count, not from QString's size, and a reason exactly at the
    // limit passes.
    if (Graphemes::count(trimmed) > GroupTaskDraft::reasonLimit)
        return answer(GroupAgentsCopy::reasonTooLong);
    const QString groupId = m_groupId;
    const QString taskId = task.id;
    return runTaskChange(
        Self(this), task,
        [trimmed](GroupTask &row) {
            // State and reason change in one edit, so a refusal takes both back together.
            row.state = GroupTaskState::declined;
            row.reason = trimmed;
        },
        [groupId, taskId, trimmed](Api api) { return api->decline(groupId, taskId, trimmed); });
}

// Open to the assignee and to the group's owner, unlike accept and decline, which need the task to
// be the person's own.
QCoro::Task<std::optional<QString>> GroupAgentsModel::markDone(const GroupTask &task)
{
    if (!isMine(task) && !isOwner())
        return answer(GroupAgentsCopy::notYourTask);
    // Whose it is was fine: say what stands in the way.
    if (!task.state.isRunning())
        return answer(GroupAgentsCopy::cannotFinish(task.state));
    const QString groupId = m_groupId;
    const QString taskId = task.id;
    return runTaskChange(
        Self(this), task, [](GroupTask &row) { row.state = GroupTaskState::done; },
        [groupId, taskId](Api api) { return api->markDone(groupId, taskId); });
}

QCoro::Task<std::optional<QString>> GroupAgentsModel::reassign(const GroupTask &task, const QString &personId)
{
    if (!canAssign())
        return answer(GroupAgentsCopy::tasksByOwnerOrManager);
    const QString groupId = m_groupId;
    const QString taskId = task.id;
    // Worked out now and captured, because the edit sees just the row and not the model's own id.
    const bool mine = personId == m_meId;
    return runTaskChange(
        Self(this), task,
        [personId, mine](GroupTask &row) {
            row.assignee = personId;
            row.mine = mine;
            // The task starts over for its new assignee: a declined row with a reason becomes open
            // with no reason, so the earlier refusal is not shown against the new person.
            row.state = GroupTaskState::open;
            row.reason.clear();
            row.needsOwner = false;
        },
        [groupId, taskId, personId](Api api) { return api->reassign(groupId, taskId, personId); });
}

QCoro::Task<std::optional<QString>> GroupAgentsModel::redate(const GroupTask &task, const QString &due)
{
    if (!canAssign())
        return answer(GroupAgentsCopy::tasksByOwnerOrManager);
    // An empty date skips the day check and is passed on as it is; a date that is not empty must
    // satisfy isDay.
    if (!due.isEmpty() && !GroupTaskDraft::isDay(due))
        return answer(GroupAgentsCopy::badDate);
    const QString groupId = m_groupId;
    const QString taskId = task.id;
    return runTaskChange(
        Self(this), task, [due](GroupTask &row) { row.due = due; },
        [groupId, taskId, due](Api api) { return api->redate(groupId, taskId, due); });
}

// A missing optional leaves that field alone. A given title may not be blank, while given details
// may be empty, which clears them.
QCoro::Task<std::optional<QString>> GroupAgentsModel::edit(const GroupTask &task, std::optional<QString> title,
                                                           std::optional<QString> details)
{
    if (!canAssign())
        return answer(GroupAgentsCopy::tasksByOwnerOrManager);
    if (title) {
        // The title is trimmed before its checks, and the trimmed text is stored and sent; details
        // are passed on untrimmed.
        title = title->trimmed();
        if (title->isEmpty())
            return answer(GroupAgentsCopy::emptyTitle);
        if (Graphemes::count(*title) > GroupTaskDraft::titleLimit)
            return answer(GroupAgentsCopy::titleTooLong);
    }
    if (details && Graphemes::count(*details) > GroupTaskDraft::detailsLimit)
        return answer(GroupAgentsCopy::detailsTooLong);
    const QString groupId = m_groupId;
    const QString taskId = task.id;
    return runTaskChange(
        Self(this), task,
        [title, details](GroupTask &row) {
            // The same optionals go to the row and to the service, so a field left out is
            // untouched in both.
            if (title)
                row.title = *title;
            if (details)
                row.details = *details;
        },
        [groupId, taskId, title, details](Api api) { return api->edit(groupId, taskId, title, details); });
}

QCoro::Task<std::optional<QString>> GroupAgentsModel::comment(const GroupTask &task, const QString &text)
{
    return commentIn(Self(this), task, text);
}

// Does not use runTaskChange, because a comment edits no field of the row; the reload after
// success fetches the result.
QCoro::Task<std::optional<QString>> GroupAgentsModel::commentIn(Self self, GroupTask task, QString text)
{
    if (!self || !self->isMine(task))
        co_return GroupAgentsCopy::notYourTask;
    const QString trimmed = text.trimmed();
    // Empty and overlong comments share one sentence; a comment exactly at the limit passes.
    if (trimmed.isEmpty() || Graphemes::count(trimmed) > GroupTaskDraft::commentLimit)
        co_return GroupAgentsCopy::commentEmpty;
    // The key is the task's id, shared with runTaskChange, so a comment is refused while another
    // change to the same task is being saved, and the other way round.
    if (!self->takeBusy(task.id))
        co_return GroupAgentsCopy::stillSaving;
    const Api api = self->m_api;
    const auto result = co_await api->comment(self->m_groupId, task.id, trimmed);
    if (!self)
        co_return result ? std::nullopt : std::optional<QString>(GroupAgentsCopy::message(result.error()));
    if (result) {
        co_await loadTasksIn(self, task.goal, true);
        if (!self)
            co_return std::nullopt;
    }
    // Reached on success and on refusal alike, and after the reload, so the task stays busy until
    // its list has been refreshed.
    self->m_busy.remove(task.id);
    if (!result)
        co_return GroupAgentsCopy::message(result.error());
    co_return std::nullopt;
}
