// What the group screens read (list models that follow the model's own lists
// row by row) and the changes they start, each returning at once.
#include "base/Clock.h"
#include "base/Spawn.h"
#include "groups/BlockedListModel.h"
#include "groups/GroupChatListModel.h"
#include "groups/GroupHelpersArea.h"
#include "groups/GroupListModel.h"
#include "groups/GroupMembersListModel.h"
#include "groups/GroupsModel.h"

// Call this once, before the first of these signals is emitted: the lambdas and refreshChat() use
// the lists without a null check. A second call would replace the lists and connect every signal
// twice. Nothing is applied here, so the lists stay as they were built until a signal arrives.
void GroupsModel::makeViewLists()
{
    m_groupList = new GroupListModel(this);
    m_memberList = new GroupMembersListModel(this);
    m_chat = new GroupChatListModel(this);
    m_blockedList = new BlockedListModel(this);
    m_helpers = new GroupHelpersArea(this, m_clock, this);
    connect(this, &GroupsModel::groupsChanged, this, [this] { m_groupList->apply(m_groups); });
    connect(this, &GroupsModel::pageChanged, this, [this] {
        m_memberList->update(m_page);
        refreshChat(); // who is the person and who may remove lines
    });
    connect(this, &GroupsModel::blockedChanged, this, [this] { m_blockedList->apply(m_blocked); });
    // One loop works only while the three signals have the same signature. A signal with other
    // parameters needs a connect of its own.
    for (auto changed : {&GroupsModel::messagesChanged, &GroupsModel::outboxChanged, &GroupsModel::selectedIdChanged})
        connect(this, changed, this, &GroupsModel::refreshChat);
}

void GroupsModel::refreshChat()
{
    m_chat->update(*this);
}

void GroupsModel::refreshTimes()
{
    refreshChat();
}

Clock *GroupsModel::clock() const
{
    return m_clock.data();
}

// A kind without a case of its own reads as Idle, because idle only leaves the switch for the
// return after it.
GroupsModel::LoadState GroupsModel::loadStateOf(const GroupLoad &load)
{
    switch (load.kind) {
    case GroupLoad::loading:
        return LoadState::Loading;
    case GroupLoad::ready:
        return LoadState::Ready;
    case GroupLoad::failed:
        return LoadState::Failed;
    case GroupLoad::idle:
        break;
    }
    return LoadState::Idle;
}

void GroupsModel::setProblem(const QString &problem)
{
    // The same text twice in a row is announced once. A change that fails twice with the same
    // words still shows twice, because beginViewChange() clears the text in between.
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}

// Loads such as this one are spawned bare, not through runViewChange(), so nothing here counts
// them in m_viewBusy or ends them with done().
void GroupsModel::reload()
{
    spawn(refreshList());
}

void GroupsModel::openGroup(const QString &groupId)
{
    spawn(open(groupId));
}

void GroupsModel::closeGroup()
{
    clearSelection();
}

void GroupsModel::reloadMessages()
{
    spawn(reloadChat());
}

// Counts the running changes, and each call needs one endViewChange(). With two overlapping
// changes the count goes 1, 2, 1, 0 and busyChanged() is emitted only at the first 1 and at the 0.
void GroupsModel::beginViewChange()
{
    if (++m_viewBusy == 1)
        Q_EMIT busyChanged();
    setProblem({});
}

void GroupsModel::endViewChange(quint64 person, Action what, const QString &id,
                                const std::optional<QString> &said)
{
    // The count drops before the person is compared. If the early return came first, a change that
    // outlived its person would leave the model busy for good.
    if (--m_viewBusy == 0)
        Q_EMIT busyChanged();
    // A change of the person who signed out says nothing to the next one.
    if (m_person != person)
        return;
    // No value in `said` means success and becomes an empty text. When changes overlap, the last
    // one to end decides what is shown, so its success clears an earlier failure.
    setProblem(said.value_or(QString()));
    Q_EMIT done(what, id, said.value_or(QString()));
}

// The arguments are taken by value because they must outlive the caller across the await. QCoro
// tasks start at once, so `change` has already run up to its first suspension when this body
// begins.
QCoro::Task<> GroupsModel::runViewChange(Self self, quint64 person, Action what, QString id,
                                         QCoro::Task<std::optional<QString>> change)
{
    self->beginViewChange();
    const std::optional<QString> said = co_await std::move(change);
    // The model may have been destroyed during the wait, so self is tested again before it is
    // used.
    if (self)
        self->endViewChange(person, what, id, said);
}

// Does not go through runViewChange() because the id for done() is known only from the outcome.
// Success gives the new group's id and no text, failure an empty id and the failure text.
QCoro::Task<> GroupsModel::runAddGroup(Self self, quint64 person, QString name, QString description)
{
    self->beginViewChange();
    const Outcome<TeamGroup> outcome = co_await self->addGroup(name, description);
    if (self)
        self->endViewChange(person, Action::Add, outcome.isDone() ? outcome.value().id : QString(),
                            outcome.isDone() ? std::nullopt : std::optional(outcome.failure()));
}

QCoro::Task<> GroupsModel::runInvite(Self self, quint64 person, QString name, QString email, GroupRole role)
{
    self->beginViewChange();
    const Outcome<InviteResult> outcome = co_await self->invite(name, email, role);
    // As in runAddGroup(), the id comes from the outcome: the invited person's id, or empty after
    // a failure.
    if (self)
        self->endViewChange(person, Action::Invite, outcome.isDone() ? outcome.value().personId : QString(),
                            outcome.isDone() ? std::nullopt : std::optional(outcome.failure()));
}

void GroupsModel::addNewGroup(const QString &name, const QString &description)
{
    // m_person is copied when the change starts, so endViewChange() can tell whether someone else
    // is signed in by the time it ends.
    spawn(runAddGroup(this, m_person, name, description));
}

void GroupsModel::invitePerson(const QString &name, const QString &email, int rank)
{
    spawn(runInvite(this, m_person, name, email, GroupListModel::roleOf(GroupListModel::Rank(rank))));
}

void GroupsModel::changeRank(const QString &personId, int rank)
{
    spawn(runViewChange(this, m_person, Action::Rank, personId,
                        setRole(personId, GroupListModel::roleOf(GroupListModel::Rank(rank)))));
}

void GroupsModel::removeMember(const QString &personId)
{
    spawn(runViewChange(this, m_person, Action::Remove, personId, removePerson(personId)));
}

void GroupsModel::leaveGroup()
{
    spawn(runViewChange(this, m_person, Action::Leave, selectedIdText(), leave()));
}

void GroupsModel::reportLine(const QString &lineId, const QString &reason)
{
    const auto line = m_chat->line(lineId);
    std::optional<ReportReason> chosen;
    for (const ReportReason &each : ReportReason::allCases())
        if (each.rawValue() == reason)
            chosen = each;
    // A line that is no longer in the chat, or a reason that matches no raw value, ends here
    // silently: no busy state, no problem and no done().
    if (!line || !chosen)
        return;
    spawn(runViewChange(this, m_person, Action::Report, lineId, report(*line, *chosen)));
}

void GroupsModel::removeLine(const QString &lineId)
{
    if (const auto line = m_chat->line(lineId))
        spawn(runViewChange(this, m_person, Action::RemoveLine, lineId, removeMessage(*line)));
}

void GroupsModel::blockAuthor(const QString &lineId)
{
    // The caller knows only the line, but done() carries the author's id, the same kind of id
    // unblockPerson() takes.
    if (const auto line = m_chat->line(lineId))
        spawn(runViewChange(this, m_person, Action::Block, line->authorId, block(*line)));
}

void GroupsModel::unblockPerson(const QString &personId)
{
    spawn(runViewChange(this, m_person, Action::Unblock, personId, unblock(personId)));
}

void GroupsModel::loadBlockedList()
{
    spawn(loadBlocked());
}
