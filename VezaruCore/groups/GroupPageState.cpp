/*
 * Presents one group's page over a GroupsModel that may have another group selected, so most
 * getters go through loadedPage, which answers only while the selection is this page's group. The
 * groups model, the group id and being on screen can arrive in any order; attach, setGroupId and
 * setOnScreen each do what is possible so far. The group is opened once all three are there.
 * Leaving and the people actions run as coroutines that report back through actionNote or `left`.
 */
#include "groups/GroupPageState.h"

#include "base/Spawn.h"
#include "groups/GroupAgentsModel.h"
#include "groups/GroupListModel.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsCopyPage.h"
#include "groups/GroupsModel.h"

#include <QSettings>

#include <utility>

GroupPageState::GroupPageState(GroupsModel *groups, QSettings *defaults, QObject *parent)
    : QObject(parent)
{
    attach(groups, defaults);
}

void GroupPageState::attach(GroupsModel *groups, QSettings *defaults)
{
    // The two are kept independently, so a call that brings only the settings still counts.
    if (!m_defaults)
        m_defaults = defaults;
    if (!groups || m_groups)
        return;
    m_groups = groups;
    // The properties derived from the model share the one signal `changed`, so any of these makes
    // views read them all again.
    for (auto signal : {&GroupsModel::pageChanged, &GroupsModel::pageStateChanged, &GroupsModel::selectedIdChanged,
                        &GroupsModel::groupsChanged})
        connect(groups, signal, this, &GroupPageState::changed);
    connect(groups, &GroupsModel::pageChanged, this, &GroupPageState::followPage);
    // A group set before the groups came: open it now.
    if (!m_groupId.isEmpty())
        setGroupId(std::exchange(m_groupId, {}));
}

GroupPageState::~GroupPageState()
{
    // A page destroyed while on screen gets no setOnScreen(false), so the model is told here.
    if (m_onScreen && m_groups && !m_groupId.isEmpty())
        m_groups->pageVisible(false, m_groupId);
}

void GroupPageState::setGroupId(const QString &groupId)
{
    // attach empties m_groupId before it calls in again, since the same id would return here and
    // never get a helpers model.
    if (groupId == m_groupId)
        return;
    // Has to come before m_groupId is overwritten, or the model would hear that the new group went
    // off screen.
    if (m_onScreen && m_groups && !m_groupId.isEmpty())
        m_groups->pageVisible(false, m_groupId);
    m_groupId = groupId;
    setActionNote({});
    // Another group gets a model of its own; the old one goes with its answers.
    if (m_agents)
        m_agents->deleteLater();
    // deleteLater waits for the event loop, so the pointer is cleared at once and agents() no
    // longer hands out the old model.
    m_agents = nullptr;
    if (m_groups && !groupId.isEmpty()) {
        m_agents = m_groups->agentsModel(groupId, this);
        connect(m_agents, &GroupAgentsModel::unavailableChanged, this, &GroupPageState::helpersAvailableChanged);
    }
    // The signals wait until id, note and helpers model all belong to the new group, so a handler
    // never reads a mix.
    Q_EMIT groupIdChanged();
    Q_EMIT agentsChanged();
    Q_EMIT helpersAvailableChanged();
    Q_EMIT changed();
    if (m_onScreen) {
        open();
        if (m_groups && !m_groupId.isEmpty())
            m_groups->pageVisible(true, m_groupId);
    }
}

bool GroupPageState::isSelected() const
{
    return m_groups && !m_groupId.isEmpty() && m_groups->selectedIdText() == m_groupId;
}

GroupPageState::Shown GroupPageState::shown() const
{
    // Failure is tested before content, so a failed reload shows the failure card even while the
    // model still holds a page.
    if (!m_groups)
        return Shown::Loading;
    // A failure of another group still selected is not this page's.
    if (m_groups->pageState().isFailed() && (isSelected() || !m_groups->selectedId()))
        return Shown::Failure;
    if (isSelected() && m_groups->hasPage())
        return Shown::Content;
    return Shown::Loading;
}

QString GroupPageState::failureText() const
{
    // Not tied to this page's group; shown() decides whether the failure card stands.
    return m_groups && m_groups->pageState().isFailed() ? m_groups->pageState().text : QString();
}

bool GroupPageState::failureGoesHome() const
{
    // A group that is gone is told by its sentence alone, so the model has to fail with exactly
    // this text for the button to lead home.
    return failureText() == GroupsCopy::groupGone;
}

QString GroupPageState::failureAction() const
{
    return failureGoesHome() ? GroupsCopy::backToHome : GroupsCopy::tryAgain;
}

QString GroupPageState::title() const
{
    if (!m_groups)
        return GroupsCopy::groupTitle;
    // The list's row comes first, so the title can stand before the page is loaded.
    if (const auto row = m_groups->group(m_groupId))
        return row->name;
    if (m_groups->page())
        return m_groups->page()->group.name;
    return GroupsCopy::groupTitle;
}

const GroupPage *GroupPageState::loadedPage() const
{
    // isSelected also covers a null m_groups. The result points into the model's own page, so use
    // it at once and do not keep it across a reload or a co_await.
    return isSelected() && m_groups->page() ? &*m_groups->page() : nullptr;
}

QString GroupPageState::name() const
{
    const GroupPage *page = loadedPage();
    return page ? page->group.name : QString();
}

QString GroupPageState::description() const
{
    const GroupPage *page = loadedPage();
    return page ? page->group.description : QString();
}

QString GroupPageState::membersText() const
{
    const GroupPage *page = loadedPage();
    return page ? GroupsCopy::members(int(page->group.memberCount)) : QString();
}

int GroupPageState::memberCount() const
{
    const GroupPage *page = loadedPage();
    // Counts the listed rows, while membersText uses the group's own number. If the service says
    // 12 and one row had no id, this gives 11.
    return page ? int(page->members.size()) : 0;
}

int GroupPageState::rank() const
{
    // Guest also while nothing is loaded; isGuest and rankTitle check loadedPage to tell the two
    // apart.
    return int(GroupListModel::rankOf(role()));
}

QString GroupPageState::rankTitle() const
{
    return loadedPage() ? role().title() : QString();
}

bool GroupPageState::isGuest() const
{
    return loadedPage() && role() == GroupRole::guest;
}

bool GroupPageState::canInvite() const
{
    const GroupPage *page = loadedPage();
    return page && page->can.invite;
}

bool GroupPageState::canLeave() const
{
    const GroupPage *page = loadedPage();
    return page && page->can.leave;
}

bool GroupPageState::limited() const
{
    const GroupPage *page = loadedPage();
    return page && page->limited;
}

GroupRole GroupPageState::role() const
{
    const GroupPage *page = loadedPage();
    return page ? page->group.role : GroupRole(GroupRole::guest);
}

QString GroupPageState::leaveBody() const
{
    const bool loaded = m_groups && m_groups->page();
    return GroupsCopy::leaveBody(loaded ? m_groups->page()->group.name : GroupsCopy::thisGroup);
}

bool GroupPageState::helpersAvailable() const
{
    return m_agents && !m_agents->unavailable();
}

void GroupPageState::open()
{
    if (m_groups && !m_groupId.isEmpty())
        spawn(m_groups->open(m_groupId));
}

void GroupPageState::setOnScreen(bool onScreen)
{
    if (onScreen == m_onScreen)
        return;
    m_onScreen = onScreen;
    if (onScreen) {
        open();
        // Without settings an acceptance is not stored, so the rules come up again the next time
        // the page is shown.
        const bool seen = m_defaults && m_defaults->value(rulesSeenKey, false).toBool();
        if (!seen && !m_showRules) {
            m_showRules = true;
            Q_EMIT showRulesChanged();
        }
    }
    if (m_groups && !m_groupId.isEmpty())
        m_groups->pageVisible(onScreen, m_groupId);
}

void GroupPageState::askInvite()
{
    if (m_groups)
        m_groups->setShowInvite(true);
}

void GroupPageState::setActionNote(const QString &note)
{
    if (note == m_actionNote)
        return;
    m_actionNote = note;
    Q_EMIT actionNoteChanged();
}

void GroupPageState::followPage()
{
    // The page's helpers model follows the person's role and id as pages reload.
    if (!m_agents || !isSelected() || !m_groups->page())
        return;
    // The check above keeps another group's role and id out of this page's helpers model.
    m_agents->setRole(m_groups->page()->group.role);
    m_agents->setMeId(m_groups->page()->meId);
}

void GroupPageState::leave()
{
    spawn(leaveIn(this));
}

QCoro::Task<> GroupPageState::leaveIn(Self self)
{
    if (!self || !self->m_groups)
        co_return;
    const std::optional<QString> said = co_await self->m_groups->leave();
    // The page can be destroyed during the wait. The coroutine is static and holds a QPointer, so
    // it can notice that and stop.
    if (!self)
        co_return;
    // A sentence means the group was not left; no value means success.
    if (said)
        self->setActionNote(*said);
    else
        Q_EMIT self->left();
}

void GroupPageState::changeRank(const QString &personId, int rank)
{
    spawn(changeIn(this, personId, rank));
}

void GroupPageState::removePerson(const QString &personId)
{
    spawn(changeIn(this, personId, std::nullopt));
}

// `personId` is a copy because the caller's reference may be gone after the first wait. No rank
// means removal; changeRank("p1", 1) becomes Rank::Manager and then GroupRole::manager for
// setRole.
QCoro::Task<> GroupPageState::changeIn(Self self, QString personId, std::optional<int> rank)
{
    if (!self || !self->m_groups)
        co_return;
    std::optional<QString> said;
    if (rank)
        said = co_await self->m_groups->setRole(personId, GroupListModel::roleOf(GroupListModel::Rank(*rank)));
    else
        said = co_await self->m_groups->removePerson(personId);
    // Success writes an empty note, which clears the sentence of an earlier failure.
    if (self)
        self->setActionNote(said.value_or(QString()));
}

void GroupPageState::loadHelpers()
{
    if (!m_agents)
        return;
    // Until the page is loaded, the role the helpers model already holds decides.
    if ((loadedPage() ? role() : m_agents->role()) != GroupRole::guest)
        spawn(m_agents->loadAgents());
}

void GroupPageState::acceptRules()
{
    if (m_defaults)
        m_defaults->setValue(rulesSeenKey, true);
    if (m_showRules) {
        m_showRules = false;
        Q_EMIT showRulesChanged();
    }
}

bool GroupPageState::canSend(const QString &draft) const
{
    // Not the opposite of tooLong: without a groups model both are false.
    return m_groups && m_groups->sendCheck(draft) == GroupsModel::SendCheck::ok;
}

bool GroupPageState::tooLong(const QString &draft) const
{
    return m_groups && m_groups->sendCheck(draft) == GroupsModel::SendCheck::tooLong;
}
