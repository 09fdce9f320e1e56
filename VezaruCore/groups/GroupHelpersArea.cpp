/*
 * Keeps one agents model in step with the group open in GroupsModel and turns its helpers and
 * tasks into rows for the list models. Rows are rebuilt from the model, the page and the hashes of
 * running counts, sentences and clashes, which are keyed by helper or task id. A change from a
 * card or row raises its count, refreshes the rows and spawns a coroutine; once the answer is in,
 * endRow settles the count and sentence, the rows are refreshed again and done is emitted. Answers
 * that arrive after another group has opened are dropped, and m_taskRun plays the same part for
 * the loading of tasks goal by goal.
 */
#include "groups/GroupHelpersArea.h"

#include "base/Clock.h"
#include "base/Spawn.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupHelperDraft.h"
#include "groups/GroupHelpersListModel.h"
#include "groups/GroupTaskGoalsListModel.h"
#include "groups/GroupTasksListModel.h"
#include "groups/GroupsCopy.h"
#include "groups/TaskDays.h"

GroupHelpersArea::GroupHelpersArea(GroupsModel *groups, Clock *clock, QObject *parent)
    : QObject(parent), m_groups(groups), m_clock(clock)
{
    // The lists and the draft must exist before follow runs below, because follow can reach
    // takeModel, which fills both lists at once.
    m_helperList = new GroupHelpersListModel(this);
    m_goalList = new GroupTaskGoalsListModel(this);
    m_draft = new GroupHelperDraft(&GroupAgentDraft::randomPick, this);
    connect(groups, &GroupsModel::selectedIdChanged, this, &GroupHelpersArea::follow);
    connect(groups, &GroupsModel::pageChanged, this, &GroupHelpersArea::follow);
    connect(groups, &GroupsModel::groupsChanged, this, &GroupHelpersArea::follow);
    follow();
}

// The lists and the draft are children of this object and go with it. Coroutines still waiting
// hold QPointers, which turn null and make them stop.
GroupHelpersArea::~GroupHelpersArea() = default;

// ---- following the open group

void GroupHelpersArea::follow()
{
    // Runs on three different signals and may run several times for one change, so a call that
    // finds nothing new must not start the loading again.
    if (!m_groups)
        return;
    const QString id = m_groups->selectedIdText();
    if (id.isEmpty()) {
        takeModel(nullptr);
        return;
    }
    // A different group gets a fresh model. For the same group the role and the person's id come
    // from the page, but only if the page is that group's own; otherwise the group list still
    // supplies the role.
    if (!m_agents || m_agents->groupId() != id) {
        takeModel(m_groups->agentsModel(id, this));
    } else if (const auto &page = m_groups->page(); page && page->group.id == id) {
        m_agents->setRole(page->group.role);
        m_agents->setMeId(page->meId);
    } else if (const auto listed = m_groups->group(id)) {
        m_agents->setRole(listed->role);
    }
    refreshGoals();
    // Compares ids and their order, so a page signal that leaves the goals alone loads nothing.
    // With g1 and g2 loaded and a page that now holds g1, g2 and g3, all three are loaded again.
    // After takeModel has just started a run the lists are equal and no second run begins.
    if (m_tasksShown && goalIds() != m_loadedGoals)
        startTaskRun();
}

void GroupHelpersArea::takeModel(GroupAgentsModel *model)
{
    if (model == m_agents)
        return;
    if (m_agents) {
        // deleteLater leaves the old model alive until control is back in the event loop. Without
        // the disconnect its signals would still refresh the lists that now serve the new group.
        m_agents->disconnect(this);
        m_agents->deleteLater();
    }
    m_agents = model;
    // Ends a loadGoals run of the previous group. The hashes below are keyed by ids of that group;
    // answers still on their way do not touch them, since endRow turns away a model that is not
    // the current one.
    ++m_taskRun;
    m_loadedGoals.clear();
    m_helperWorking.clear();
    m_helperNotes.clear();
    m_helperClash.clear();
    m_taskWorking.clear();
    m_taskNotes.clear();
    if (model) {
        // The rows are rebuilt before helpersChanged goes out, so whoever handles the signal finds
        // the list and the count in agreement.
        auto helpers = [this] {
            refreshHelpers();
            Q_EMIT helpersChanged();
        };
        connect(model, &GroupAgentsModel::agentsChanged, this, helpers);
        connect(model, &GroupAgentsModel::agentsStateChanged, this, helpers);
        connect(model, &GroupAgentsModel::unavailableChanged, this, helpers);
        // What a person may do with a task depends on the role, and rowOf writes it into the rows,
        // so they have to be rebuilt.
        connect(model, &GroupAgentsModel::roleChanged, this, [this] {
            Q_EMIT roleChanged();
            refreshGoals();
        });
        connect(model, &GroupAgentsModel::meIdChanged, this, &GroupHelpersArea::refreshGoals);
        connect(model, &GroupAgentsModel::taskListsChanged, this, &GroupHelpersArea::refreshGoals);
        connect(model, &GroupAgentsModel::taskLoadsChanged, this, &GroupHelpersArea::refreshGoals);
    }
    // With a null model both calls empty their lists, and the signals after them then report that
    // no group is open.
    refreshHelpers();
    refreshGoals();
    Q_EMIT groupChanged();
    Q_EMIT roleChanged();
    Q_EMIT helpersChanged();
    if (model && m_tasksShown)
        startTaskRun();
}

GroupsModel::LoadState GroupHelpersArea::helpersLoad() const
{
    return m_agents ? GroupsModel::loadStateOf(m_agents->agentsState()) : GroupsModel::LoadState::Idle;
}

QString GroupHelpersArea::helpersProblem() const
{
    return m_agents ? m_agents->agentsState().text : QString();
}

int GroupHelpersArea::helperCount() const
{
    return m_agents ? int(m_agents->agents().size()) : 0;
}

int GroupHelpersArea::goalCount() const
{
    return m_goalList->rowCount();
}

void GroupHelpersArea::refreshHelpers()
{
    QList<GroupHelperRow> rows;
    if (m_agents) {
        // value() gives 0, an empty text or false for an id without an entry and adds none, so a
        // helper with no change behind it gets a plain card.
        for (const GroupAgent &agent : m_agents->agents())
            rows.append({agent, m_helperWorking.value(agent.id) > 0, m_helperNotes.value(agent.id),
                         m_helperClash.value(agent.id)});
    }
    m_helperList->apply(std::move(rows));
}

QStringList GroupHelpersArea::goalIds() const
{
    QStringList ids;
    // The conditional makes a temporary optional, which the const reference keeps alive to the end
    // of the scope. It is also empty when the groups model is gone.
    const auto &page = m_groups ? m_groups->page() : std::nullopt;
    // While groups change, the page can still be that of another group; its goals must not be
    // taken for this one's.
    if (m_agents && page && page->group.id == m_agents->groupId()) {
        for (const GroupGoal &goal : page->goals)
            ids << goal.id;
    }
    return ids;
}

void GroupHelpersArea::refreshGoals()
{
    const int countBefore = m_goalList->rowCount();
    QList<GroupTaskGoalRow> rows;
    const auto &page = m_groups ? m_groups->page() : std::nullopt;
    if (m_agents && page && page->group.id == m_agents->groupId()) {
        for (const GroupGoal &goal : page->goals) {
            // A reference into the map: a new goal's entry starts null and is filled in place. A
            // known goal keeps its list object across refreshes, so a view bound to it is not cut
            // off.
            GroupTasksListModel *&list = m_taskLists[goal.id];
            if (!list)
                list = new GroupTasksListModel(this);
            QList<GroupTaskRow> tasks;
            for (const GroupTask &task : m_agents->tasks(goal.id))
                tasks.append(rowOf(task));
            list->apply(std::move(tasks));
            const GroupLoad load = m_agents->taskLoad(goal.id);
            const QString label = TaskDays::label(goal.due);
            // The row count is read after apply above, so it matches the tasks the goal's row
            // points to.
            rows.append({goal.id, goal.title, label.isEmpty() ? QString() : GroupAgentsCopy::due(label),
                         int(GroupsModel::loadStateOf(load)), load.text, list, list->rowCount()});
        }
    }
    m_goalList->apply(rows);
    // Lists of goals that left the page go once their rows are gone.
    for (auto it = m_taskLists.begin(); it != m_taskLists.end();) {
        if (m_goalList->indexOf(it.key()) < 0) {
            // deleteLater lets a view finish with the list in this turn of the event loop; erase
            // gives the next position. With no matching page there are no rows, so every list
            // goes.
            it.value()->deleteLater();
            it = m_taskLists.erase(it);
        } else {
            ++it;
        }
    }
    Q_UNUSED(countBefore);
    // Emitted on every refresh, since it also announces assignees, which can change while the
    // goals stay as they were.
    Q_EMIT goalsChanged();
}

GroupTaskRow GroupHelpersArea::rowOf(const GroupTask &task) const
{
    GroupTaskRow row;
    row.taskId = task.id;
    row.unreadable = task.unreadable;
    row.working = m_taskWorking.value(task.id) > 0;
    row.note = m_taskNotes.value(task.id);
    // An unreadable task keeps only its id, its working mark and its sentence; the other fields
    // stay at their defaults, so the row offers no action.
    if (task.unreadable || !m_agents)
        return row;
    row.title = task.title;
    row.details = task.details;
    row.state = int(GroupTaskState::Value(task.state));
    row.stateWord = GroupAgentsCopy::stateLabel(task.state);
    row.isDone = task.state == GroupTaskState::done;
    row.stateTone = row.isDone ? GroupTasksListModel::Jade : GroupTasksListModel::Calm;
    row.needsYou = task.needsOwner && m_agents->canAssign();

    QList<TeamMember> members;
    QString meId = m_agents->meId();
    if (const auto &page = m_groups ? m_groups->page() : std::nullopt; page && page->group.id == m_agents->groupId())
        members = page->members;
    // An empty id matches nobody. No value means the id is not among the members, which is
    // different from a member whose name is empty.
    auto nameOf = [&](const QString &id) -> std::optional<QString> {
        for (const TeamMember &member : members) {
            if (!id.isEmpty() && member.id == id)
                return member.name;
        }
        return std::nullopt;
    };
    // "You" follows the model's own rule, the one that offers Accept and Decline.
    row.isMine = m_agents->isMine(task);
    // The label and the dot differ on purpose: for one's own task the label says "you", while the
    // dot keeps the member's real name. If the assignee is not among the members, the dot falls
    // back to the person's own name when the task is theirs, and otherwise to the word for
    // someone.
    const auto assignee = nameOf(task.assignee);
    row.assigneeLabel = row.isMine ? GroupsCopy::you : assignee.value_or(GroupAgentsCopy::someone);
    row.dotName
        = assignee.value_or(row.isMine ? nameOf(meId).value_or(GroupAgentsCopy::someone) : GroupAgentsCopy::someone);

    const QString label = TaskDays::label(task.due);
    const bool running = task.state.isRunning();
    // A due text that yields no label counts as no date. Only a running task then says so; any
    // other shows nothing.
    if (!label.isEmpty()) {
        row.dueDay = task.due;
        const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
        const QTimeZone zone = m_clock ? m_clock->timeZone() : QTimeZone::systemTimeZone();
        // Lateness depends on the zone as well as the moment, so both come from the same clock, or
        // both from the system when there is no clock.
        row.late = task.isLate(now, zone);
        row.dueText = row.late ? GroupAgentsCopy::late + QStringLiteral(", ") + GroupAgentsCopy::due(label)
                               : GroupAgentsCopy::due(label);
    } else if (running) {
        row.dueText = GroupAgentsCopy::noDate;
    }
    if (task.state == GroupTaskState::declined)
        row.reason = task.reason;

    row.canAccept = m_agents->canAccept(task);
    row.canMarkDone = m_agents->canMarkDone(task);
    row.canDecline = m_agents->canDecline(task);
    row.canReassign = m_agents->canReassign(task);
    row.canRedate = m_agents->canRedate(task);
    // Filled only for those who may reassign. Guests are left out, and so is the present assignee,
    // for whom the change would do nothing.
    if (row.canReassign) {
        for (const TeamMember &member : members) {
            if (member.role != GroupRole::guest && member.id != task.assignee)
                row.reassignTo << GroupPersonChoice{member.id, member.name};
        }
    }
    return row;
}

QList<GroupPersonChoice> GroupHelpersArea::assignees() const
{
    QList<GroupPersonChoice> people;
    const auto &page = m_groups ? m_groups->page() : std::nullopt;
    if (!m_agents || !page || page->group.id != m_agents->groupId())
        return people;
    for (const TeamMember &member : page->members) {
        if (member.role == GroupRole::guest)
            continue;
        // An empty own id must not mark anyone, so it is tested before the comparison.
        const bool me = !page->meId.isEmpty() && member.id == page->meId;
        people << GroupPersonChoice{member.id, me ? member.name + GroupAgentsCopy::youMark : member.name};
    }
    return people;
}

GroupAgent GroupHelpersArea::helper(const QString &id) const
{
    if (m_agents) {
        for (const GroupAgent &agent : m_agents->agents()) {
            if (agent.id == id)
                return agent;
        }
    }
    GroupAgent missing; // the model answers that it is not there any more
    missing.id = id;
    return missing;
}

std::optional<GroupTask> GroupHelpersArea::task(const QString &id) const
{
    if (!m_agents)
        return std::nullopt;
    // Searches the lists of all goals, because callers know only the task's id. The result is a
    // copy, so it stays valid whatever happens to the lists afterwards.
    for (const QList<GroupTask> &tasks : m_agents->taskLists()) {
        for (const GroupTask &task : tasks) {
            if (task.id == id)
                return task;
        }
    }
    return std::nullopt;
}

// ---- how a change of a card or row starts and ends

void GroupHelpersArea::beginRow(QHash<QString, int> &working, const QString &id)
{
    // A count and not a flag, because changes of one row can overlap. Two started together give 2;
    // the first to end leaves 1 and the row still works, the second removes the entry.
    ++working[id];
}

bool GroupHelpersArea::endRow(const Model &model, QHash<QString, int> &working, QHash<QString, QString> &notes,
                              const QString &id, const std::optional<QString> &said)
{
    // The pointer is null once the old model is deleted, and differs from m_agents as soon as
    // another group opens. Either way the counts were already cleared, so nothing may be taken off
    // them here.
    if (!model || model != m_agents)
        return false;
    if (--working[id] <= 0)
        working.remove(id);
    // The sentence belongs to the row and not to one change: whichever change ends last decides
    // what it says, and one that went through clears it.
    if (said)
        notes.insert(id, *said);
    else
        notes.remove(id);
    return true;
}

QCoro::Task<> GroupHelpersArea::runHelper(Self self, Model model, Action what, QString id, Change change)
{
    // The coroutines are static and take their arguments by value, so everything they need lives
    // in their own frame. This object and the model can both vanish during the wait, hence the
    // tests that follow it.
    const std::optional<QString> said = co_await std::move(change);
    if (!self || !self->endRow(model, self->m_helperWorking, self->m_helperNotes, id, said))
        co_return;
    // The row is settled and refreshed before done is emitted, so a handler sees the card as it is
    // after the change.
    self->refreshHelpers();
    Q_EMIT self->done(what, id, said.value_or(QString()));
}

QCoro::Task<> GroupHelpersArea::runRename(Self self, Model model, QString id,
                                          QCoro::Task<GroupAgentsModel::AgentChange> change)
{
    const GroupAgentsModel::AgentChange answer = co_await std::move(change);
    if (!self || !self->endRow(model, self->m_helperWorking, self->m_helperNotes, id, answer.sentence()))
        co_return;
    // Set before the refresh, so the card shows the sentence and the clash together.
    if (answer.kind == GroupAgentsModel::AgentChange::nameConflict)
        self->m_helperClash.insert(id, true);
    self->refreshHelpers();
    Q_EMIT self->done(Action::Rename, id, answer.sentence().value_or(QString()));
}

QCoro::Task<> GroupHelpersArea::runAdd(Self self, Model model, QPointer<GroupHelperDraft> draft,
                                       QCoro::Task<GroupAgentsModel::AgentChange> change)
{
    const GroupAgentsModel::AgentChange answer = co_await std::move(change);
    // The draft hears the answer even if another group has opened meanwhile; otherwise the form
    // would stay busy and addHelper would refuse it from then on.
    if (draft) {
        draft->endSend(answer.kind == GroupAgentsModel::AgentChange::nameConflict,
                       answer.sentence().value_or(QString()));
        if (answer.kind == GroupAgentsModel::AgentChange::done)
            Q_EMIT draft->added();
    }
    // The id is empty, as an added helper had no card when the change began.
    if (self && model && model == self->m_agents)
        Q_EMIT self->done(Action::Add, QString(), answer.sentence().value_or(QString()));
}

QCoro::Task<> GroupHelpersArea::runTask(Self self, Model model, Action what, QString id, Change change)
{
    const std::optional<QString> said = co_await std::move(change);
    if (!self || !self->endRow(model, self->m_taskWorking, self->m_taskNotes, id, said))
        co_return;
    self->refreshGoals();
    Q_EMIT self->done(what, id, said.value_or(QString()));
}

QCoro::Task<> GroupHelpersArea::runQuiet(Self self, Model model, Action what, QString id, Change change)
{
    // For changes that mark no row: neither the working count nor the sentence is touched, and the
    // answer is told through done alone.
    const std::optional<QString> said = co_await std::move(change);
    if (self && model && model == self->m_agents)
        Q_EMIT self->done(what, id, said.value_or(QString()));
}

// ---- helpers

void GroupHelpersArea::loadHelpers()
{
    // The outcome is not awaited here; it comes back through the model's signals connected in
    // takeModel.
    if (m_agents)
        spawn(m_agents->loadAgents());
}

void GroupHelpersArea::addHelper(GroupHelperDraft *draft, bool force)
{
    // The busy test keeps a second press from sending the same helper twice while the first answer
    // is awaited.
    if (!draft || draft->busy() || !draft->nameOk() || !m_agents)
        return;
    // A copy, taken before beginSend emits its signal, so a handler that edits the draft cannot
    // alter what is sent.
    const GroupAgentDraft chosen = draft->draft();
    draft->beginSend();
    // The name sent is the name shown, typed or drawn.
    spawn(runAdd(this, m_agents, draft,
                 m_agents->add(chosen.name(), chosen.autonomy, AgentScope::group(), chosen.kind, force)));
}

bool GroupHelpersArea::nameFits(const QString &name)
{
    return GroupAgentsCopy::isValidName(name.trimmed());
}

void GroupHelpersArea::renameHelper(const QString &helperId, const QString &name, bool force)
{
    const QString trimmed = name.trimmed();
    // A rename is refused while any change of the same card is running, not just another rename.
    if (!m_agents || !nameFits(trimmed) || m_helperWorking.value(helperId) > 0)
        return;
    beginRow(m_helperWorking, helperId);
    // The clash ends as the new attempt starts; the old sentence stays until endRow replaces or
    // removes it.
    m_helperClash.remove(helperId);
    refreshHelpers();
    spawn(runRename(this, m_agents, helperId, m_agents->rename(helper(helperId), trimmed, force)));
}

void GroupHelpersArea::cancelRename(const QString &helperId)
{
    // This does not stop a rename already under way: its count stays, and its answer can still put
    // a sentence on the card.
    m_helperNotes.remove(helperId);
    m_helperClash.remove(helperId);
    refreshHelpers();
}

void GroupHelpersArea::rerollHelper(const QString &helperId)
{
    if (!m_agents)
        return;
    // Counted before the model is asked, so endRow has something to take back however soon the
    // answer comes. The other card changes below keep the same order.
    beginRow(m_helperWorking, helperId);
    refreshHelpers();
    spawn(runHelper(this, m_agents, Action::Reroll, helperId, m_agents->reroll(helper(helperId))));
}

void GroupHelpersArea::removeHelper(const QString &helperId)
{
    if (!m_agents)
        return;
    beginRow(m_helperWorking, helperId);
    refreshHelpers();
    spawn(runHelper(this, m_agents, Action::Remove, helperId, m_agents->remove(helper(helperId))));
}

void GroupHelpersArea::setAutonomy(const QString &helperId, int autonomy)
{
    if (!m_agents)
        return;
    beginRow(m_helperWorking, helperId);
    refreshHelpers();
    // As in the draft, a number other than that of automatic means taps.
    const AgentAutonomy chosen
        = autonomy == int(AgentAutonomy::automatic) ? AgentAutonomy::automatic : AgentAutonomy::taps;
    spawn(runHelper(this, m_agents, Action::Autonomy, helperId,
                    m_agents->setAutonomy(helper(helperId), chosen)));
}

void GroupHelpersArea::setFloor(const QString &helperId, const QString &key, bool on)
{
    if (!m_agents)
        return;
    const GroupAgent agent = helper(helperId);
    // The whole floor goes, the other five flags as the card showed them.
    AgentFloor floor = agent.floor.value_or(AgentFloor::allOn());
    // A helper without a floor starts from all on, so switching one key off sends that one off and
    // the rest on.
    floor.set(key, on);
    beginRow(m_helperWorking, helperId);
    refreshHelpers();
    spawn(runHelper(this, m_agents, Action::Floor, helperId, m_agents->setFloor(agent, floor)));
}

void GroupHelpersArea::pauseHelper(const QString &helperId)
{
    if (!m_agents)
        return;
    beginRow(m_helperWorking, helperId);
    refreshHelpers();
    spawn(runHelper(this, m_agents, Action::Pause, helperId, m_agents->pause(helper(helperId))));
}

void GroupHelpersArea::resumeHelper(const QString &helperId)
{
    if (!m_agents)
        return;
    beginRow(m_helperWorking, helperId);
    refreshHelpers();
    spawn(runHelper(this, m_agents, Action::Resume, helperId, m_agents->resume(helper(helperId))));
}

// ---- tasks

void GroupHelpersArea::showTasks(bool visible)
{
    // Remembered even when no group is open; takeModel then starts the run once one opens.
    m_tasksShown = visible;
    if (visible)
        startTaskRun();
    else
        ++m_taskRun; // the run in progress stops after its current goal
}

void GroupHelpersArea::startTaskRun()
{
    if (!m_agents)
        return;
    // Noted for follow, which compares it with the page's goals. The raised number ends any
    // earlier run: if run 4 is waiting for a goal when run 5 starts, it finds 5 after the wait and
    // stops.
    m_loadedGoals = goalIds();
    spawn(loadGoals(this, m_agents, ++m_taskRun, m_loadedGoals));
}

QCoro::Task<> GroupHelpersArea::loadGoals(Self self, Model model, quint64 run, QStringList goals)
{
    // One goal after another, in the page's order.
    for (const QString &goal : goals) {
        // Tested anew before each goal, because the tab, the group or this whole object may have
        // gone while the previous one loaded.
        if (!self || !model || self->m_taskRun != run || model != self->m_agents)
            co_return;
        co_await model->loadTasks(goal);
    }
}

void GroupHelpersArea::reloadGoal(const QString &goalId)
{
    // Stands outside the numbered runs: it neither stops one nor changes the noted goals.
    if (m_agents)
        spawn(m_agents->loadTasks(goalId));
}

bool GroupHelpersArea::taskDraftOk(const QString &title, const QString &details, const QString &assignee,
                                   const QString &due)
{
    return GroupTaskDraft{title, details, assignee, due}.check() == GroupTaskDraft::Check::ok;
}

void GroupHelpersArea::createTask(const QString &goalId, const QString &title, const QString &details,
                                  const QString &assignee, const QString &due)
{
    if (!m_agents)
        return;
    // The new task has no id yet, so done carries the goal's id instead.
    spawn(runQuiet(this, m_agents, Action::CreateTask, goalId,
                   m_agents->createTask(goalId, GroupTaskDraft{title, details, assignee, due})));
}

void GroupHelpersArea::acceptTask(const QString &taskId)
{
    // Also empty when no group is open, so m_agents needs no test of its own. Returning before
    // beginRow matters: a count raised with no coroutine behind it would leave the row working for
    // good.
    const auto found = task(taskId);
    if (!found)
        return;
    beginRow(m_taskWorking, taskId);
    refreshGoals();
    spawn(runTask(this, m_agents, Action::Accept, taskId, m_agents->accept(*found)));
}

void GroupHelpersArea::markTaskDone(const QString &taskId)
{
    const auto found = task(taskId);
    if (!found)
        return;
    beginRow(m_taskWorking, taskId);
    refreshGoals();
    spawn(runTask(this, m_agents, Action::Done, taskId, m_agents->markDone(*found)));
}

void GroupHelpersArea::openDecline(const QString &taskId)
{
    // remove tells whether there was a sentence, so the rows are rebuilt only if one was taken
    // away.
    if (m_taskNotes.remove(taskId))
        refreshGoals();
}

void GroupHelpersArea::declineTask(const QString &taskId, const QString &reason)
{
    const auto found = task(taskId);
    if (!found)
        return;
    beginRow(m_taskWorking, taskId);
    refreshGoals();
    spawn(runTask(this, m_agents, Action::Decline, taskId, m_agents->decline(*found, reason)));
}

void GroupHelpersArea::reassignTask(const QString &taskId, const QString &personId)
{
    const auto found = task(taskId);
    if (!found)
        return;
    beginRow(m_taskWorking, taskId);
    refreshGoals();
    spawn(runTask(this, m_agents, Action::Reassign, taskId, m_agents->reassign(*found, personId)));
}

void GroupHelpersArea::redateTask(const QString &taskId, const QString &due)
{
    const auto found = task(taskId);
    if (!found) {
        // The date popover waits for done, so a task that has gone is answered here with a
        // sentence instead of silence.
        Q_EMIT done(Action::Redate, taskId, GroupAgentsCopy::gone);
        return;
    }
    spawn(runQuiet(this, m_agents, Action::Redate, taskId, m_agents->redate(*found, due)));
}

// ---- days

QString GroupHelpersArea::today() const
{
    if (!m_clock)
        return TaskDays::text(QDate::currentDate());
    // The day is that of the clock's zone, not of UTC: 23:30 UTC on 31 January is already 1
    // February at two hours ahead.
    return TaskDays::text(m_clock->now().toTimeZone(m_clock->timeZone()).date());
}

QString GroupHelpersArea::dayLabel(const QString &day)
{
    return TaskDays::label(day);
}

CalendarMonth GroupHelpersArea::calendarMonth(const QString &anchor, int offset) const
{
    // The dereference relies on TaskDays::day being able to read back the text that today()
    // writes; a change to either format must keep that.
    return TaskDays::month(anchor, offset, *TaskDays::day(today()));
}

// ---- texts

