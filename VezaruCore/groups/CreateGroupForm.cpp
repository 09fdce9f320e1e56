/*
 * Holds what a person enters for a new group and sends it as up to two requests in turn: the group
 * with its invitations, then a helper inside it. Edits end in changed(), the notify signal shared
 * by the non-constant properties. m_made divides the two stages: once it is set, create() retries
 * the helper or finishes instead of making another group. m_busy covers a running request, and
 * each coroutine holds the form through a QPointer, since the form may be destroyed during a wait.
 */
#include "groups/CreateGroupForm.h"

#include "base/Spawn.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsModel.h"
#include "groups/InviteRowsModel.h"
#include "session/SignInLink.h"

namespace {
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}
InviteDraft blankRow()
{
    return InviteDraft{};
}
} // namespace

// m_pick must stay declared before m_draft in the class: members are initialized in declaration
// order, and m_draft draws its first name with m_pick. An empty pick becomes the random one here.
CreateGroupForm::CreateGroupForm(GroupsModel *model, bool wantsHelper, GroupAgentDraft::Pick pick, QObject *parent)
    : QObject(parent), m_model(model),
      m_pick(pick ? std::move(pick) : GroupAgentDraft::Pick(GroupAgentDraft::randomPick)),
      m_people(new InviteRowsModel(this)), m_wantsHelper(wantsHelper), m_draft(GroupAgentKind::blank, m_pick)
{
    // The list starts with one blank row to type into, and removePerson() puts one back when the
    // last goes.
    m_people->apply({blankRow()});
}

void CreateGroupForm::attach(GroupsModel *model)
{
    // m_model is a QPointer, so if the first model is destroyed it reads as null and another can
    // be attached.
    if (!model || m_model)
        return;
    m_model = model;
    Q_EMIT changed();
}

CreateGroupForm::~CreateGroupForm() = default;

void CreateGroupForm::setName(const QString &name)
{
    if (name == m_name || made())
        return;
    m_name = name;
    Q_EMIT changed();
}

void CreateGroupForm::setAbout(const QString &about)
{
    if (about == m_about || made())
        return;
    m_about = about;
    Q_EMIT changed();
}

QList<GroupKind> CreateGroupForm::kinds()
{
    return GroupsCopy::kinds();
}

void CreateGroupForm::pickKind(const QString &id, const QString &purpose)
{
    // Finds the purpose of the kind chosen so far, which has to happen before m_kind is
    // overwritten below.
    QString previous;
    for (const GroupsCopy::Kind &known : GroupsCopy::kinds()) {
        if (m_kind && known.id == *m_kind) {
            previous = known.purpose;
            break;
        }
    }
    m_kind = id;
    // A description still equal to the old kind's purpose counts as untouched and is replaced;
    // with one letter changed, it is kept.
    if (blank(m_about) || m_about == previous)
        m_about = purpose;
    Q_EMIT changed();
}

void CreateGroupForm::chooseKind(const QString &id)
{
    if (made())
        return;
    // The purpose comes from the list, not the caller; an id that is not listed changes nothing.
    for (const GroupsCopy::Kind &known : GroupsCopy::kinds())
        if (known.id == id)
            pickKind(known.id, known.purpose);
}

QList<GroupChoice> CreateGroupForm::inviteRoles()
{
    QList<GroupChoice> list;
    for (const GroupRole role : GroupRole::invitable())
        list.append({int(GroupRole::Value(role)), role.title()});
    return list;
}

QList<InviteDraft> CreateGroupForm::rows() const
{
    return m_people->rows();
}

QList<InviteDraft> CreateGroupForm::filledRows() const
{
    QList<InviteDraft> filled;
    for (const InviteDraft &row : m_people->rows())
        if (!row.isBlank())
            filled.append(row);
    return filled;
}

bool CreateGroupForm::canAddPerson() const
{
    // Blank rows count as well: ten empty rows already reach the limit.
    return m_people->rows().size() < maxRows && !made();
}

bool CreateGroupForm::addressesValid() const
{
    // Only filled rows are checked, so a form with no invitations passes and the group can be made
    // alone.
    for (const InviteDraft &row : filledRows())
        if (!SignInLink::isValidEmail(row.email))
            return false;
    return true;
}

bool CreateGroupForm::canCreate() const
{
    return !blank(m_name) && !GroupsCopy::nameProblem(m_name) && addressesValid() && helperReady() && !m_busy;
}

QString CreateGroupForm::createTitle() const
{
    const qsizetype count = filledRows().size();
    if (count == 0)
        return GroupsCopy::createGroup;
    if (count == 1)
        return QStringLiteral("Create and invite 1 person");
    return QStringLiteral("Create and invite ") + QString::number(count) + QStringLiteral(" people");
}

QString CreateGroupForm::message() const
{
    if (const auto problem = GroupsCopy::nameProblem(m_name))
        return *problem;
    return m_error;
}

void CreateGroupForm::addPerson()
{
    if (!canAddPerson())
        return;
    QList<InviteDraft> next = m_people->rows();
    next.append(blankRow());
    m_people->apply(next);
    Q_EMIT changed();
}

void CreateGroupForm::removePerson(const QString &rowId)
{
    if (made())
        return;
    QList<InviteDraft> next = m_people->rows();
    next.removeIf([&](const InviteDraft &row) { return row.id.toString(QUuid::WithoutBraces) == rowId; });
    if (next.isEmpty())
        next.append(blankRow());
    m_people->apply(next);
    Q_EMIT changed();
}

// The shared path of the three person setters. It edits a copy and compares, so an unknown row id
// or an unchanged value neither touches the model nor emits changed().
void CreateGroupForm::editRow(const QString &rowId, const std::function<void(InviteDraft &)> &edit)
{
    if (made())
        return;
    QList<InviteDraft> next = m_people->rows();
    for (InviteDraft &row : next)
        if (row.id.toString(QUuid::WithoutBraces) == rowId)
            edit(row);
    if (next == m_people->rows())
        return;
    m_people->apply(next);
    Q_EMIT changed();
}

void CreateGroupForm::setPersonName(const QString &rowId, const QString &name)
{
    editRow(rowId, [&](InviteDraft &row) { row.name = name; });
}

void CreateGroupForm::setPersonEmail(const QString &rowId, const QString &email)
{
    editRow(rowId, [&](InviteDraft &row) { row.email = email; });
}

void CreateGroupForm::setPersonRole(const QString &rowId, int role)
{
    // Clamps the number before the cast, so 99 is taken as guest and -1 as value 0; invitable()
    // then decides whether that role is accepted.
    const GroupRole picked = GroupRole(GroupRole::Value(qBound(0, role, int(GroupRole::guest))));
    if (!GroupRole::invitable().contains(picked))
        return;
    editRow(rowId, [&](InviteDraft &row) { row.role = picked; });
}

// ---- the first helper

void CreateGroupForm::setWantsHelper(bool wants)
{
    if (wants == m_wantsHelper || made())
        return;
    m_wantsHelper = wants;
    Q_EMIT changed();
}

bool CreateGroupForm::helperReady() const
{
    // A helper that is unwanted or not offered will not be added, so a bad name in its draft must
    // not hold up the group.
    return !m_wantsHelper || !m_helperOffered || m_draft.check() == GroupAgentDraft::Check::ok;
}

void CreateGroupForm::setHelperKind(int kind)
{
    // The range test relies on social being the lowest kind and blank the highest. Only m_busy
    // blocks helper edits, not made(), so the draft can be changed before a retry.
    if (kind < GroupAgentKind::social || kind > GroupAgentKind::blank || m_busy)
        return;
    const GroupAgentDraft before = m_draft;
    m_draft.setKind(GroupAgentKind(GroupAgentKind::Value(kind)), m_pick);
    if (!(m_draft == before))
        Q_EMIT changed();
}

QList<GroupChoice> CreateGroupForm::helperKinds()
{
    QList<GroupChoice> list;
    for (const GroupAgentKind kind : GroupAgentKind::allCases())
        list.append({int(GroupAgentKind::Value(kind)), GroupAgentsCopy::kindTitle(kind)});
    return list;
}

void CreateGroupForm::setHelperAutonomy(int autonomy)
{
    if (autonomy < AgentAutonomy::taps || autonomy > AgentAutonomy::automatic || m_busy || autonomy == helperAutonomy())
        return;
    m_draft.autonomy = AgentAutonomy(AgentAutonomy::Value(autonomy));
    Q_EMIT changed();
}

QList<GroupChoice> CreateGroupForm::autonomies()
{
    QList<GroupChoice> list;
    for (const AgentAutonomy autonomy : AgentAutonomy::allCases())
        list.append({int(AgentAutonomy::Value(autonomy)), GroupAgentsCopy::autonomyLabel(autonomy)});
    return list;
}

void CreateGroupForm::setHelperTyped(const QString &typed)
{
    if (typed == m_draft.typed || m_busy)
        return;
    m_draft.typed = typed;
    // Editing the name after a clash takes the clash and its button away.
    if (m_helperClash) {
        // The clash was about the old name; left set, it would let addHelperAnyway() force the new
        // one unasked. A failure without a clash stays shown until the next attempt.
        m_helperClash = false;
        m_helperFailure.reset();
    }
    Q_EMIT changed();
}

QString CreateGroupForm::helperKindBlurb() const
{
    return GroupAgentsCopy::kindBlurb(m_draft.kind);
}

QString CreateGroupForm::helperAutonomyBlurb() const
{
    return GroupAgentsCopy::autonomyBlurb(m_draft.autonomy);
}

void CreateGroupForm::rollHelperName()
{
    if (m_busy)
        return;
    // Changes the rolled name only; typed text, if there is any, still takes precedence in the
    // draft.
    m_draft.reroll(m_pick);
    Q_EMIT changed();
}

// ---- creating

void CreateGroupForm::probe()
{
    // m_probing is not reset, so the question is asked once even if the answer is no. Without a
    // model it stays clear, and a call after attach() can still ask.
    if (m_probing || !m_model)
        return;
    m_probing = true;
    spawn(probeIn(this));
}

QCoro::Task<> CreateGroupForm::probeIn(QPointer<CreateGroupForm> self)
{
    const bool offered = co_await self->m_model->helpersOffered();
    // The form may be gone after the wait, so self is tested before any member is touched.
    if (!self || !offered)
        co_return;
    self->m_helperOffered = true;
    Q_EMIT self->changed();
}

void CreateGroupForm::create()
{
    if (m_busy || !helperReady())
        return;
    // Comes before the canCreate() test: the group exists, so this press is about its helper or
    // about leaving.
    if (m_made) {
        if (helperShown())
            addHelper(false);
        else
            finish();
        return;
    }
    if (!canCreate() || !m_model)
        return;
    // Set before the coroutine starts, so a second press cannot send a second group.
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    const QString description = m_about.trimmed().left(GroupsCopy::descriptionLimit);
    // The coroutine takes its arguments by value, so name or description edits made during the
    // wait do not alter the request.
    spawn(createIn(this, m_name, description, filledRows()));
}

QCoro::Task<> CreateGroupForm::createIn(QPointer<CreateGroupForm> self, QString name, QString description,
                                        QList<InviteDraft> invites)
{
    const auto outcome = co_await self->m_model->create(name, description, invites);
    if (!self)
        co_return;
    // On failure m_made stays empty and the entries stay as they are, so create() can be pressed
    // again.
    if (!outcome.isDone()) {
        self->m_busy = false;
        self->m_error = outcome.failure();
        Q_EMIT self->changed();
        co_return;
    }
    // Has to be stored before addHelper() or finish(), as both return at once without it.
    self->m_made = outcome.value();
    // m_busy is left on between the two requests, so no press gets in between them.
    if (self->helperShown()) {
        self->addHelper(false);
        co_return;
    }
    self->m_busy = false;
    Q_EMIT self->changed();
    self->finish();
}

void CreateGroupForm::addHelper(bool force)
{
    if (!m_made || !m_model)
        return;
    m_busy = true;
    m_helperFailure.reset();
    m_helperClash = false;
    Q_EMIT changed();
    GroupAgentsModel *agents = m_model->agentsModel(m_made->group.id, this);
    agents->setRole(GroupRole::owner);
    spawn(addHelperIn(this, agents, force));
}

QCoro::Task<> CreateGroupForm::addHelperIn(QPointer<CreateGroupForm> self, QPointer<GroupAgentsModel> agents,
                                           bool force)
{
    // A copy taken before the wait, so the request does not depend on the form staying alive.
    const GroupAgentDraft draft = self->m_draft;
    const auto change = co_await agents->add(draft.typedName(), draft.autonomy, AgentScope::group(), draft.kind, force);
    // The model serves this one attempt. deleteLater() defers its deletion to the event loop, so
    // it is not destroyed in the middle of its own call.
    if (agents)
        agents->deleteLater();
    if (!self)
        co_return;
    self->m_busy = false;
    switch (change.kind) {
    case GroupAgentsModel::AgentChange::done:
        Q_EMIT self->changed();
        self->finish();
        co_return;
    case GroupAgentsModel::AgentChange::nameConflict:
        self->m_helperClash = true;
        break;
    case GroupAgentsModel::AgentChange::failed:
        break;
    }
    // Clash and plain failure both end here with m_made still set: create() tries again,
    // goToGroup() leaves without the helper, and only a clash opens addHelperAnyway().
    self->m_helperFailure = change.text;
    Q_EMIT self->changed();
}

void CreateGroupForm::addHelperAnyway()
{
    if (m_busy || !m_made || !m_helperClash)
        return;
    addHelper(true);
}

void CreateGroupForm::goToGroup()
{
    if (m_busy || !m_made)
        return;
    finish();
}

// Closes the sheet at once when every invitation went. Otherwise it shows the result first, and
// finished() waits for openGroup().
void CreateGroupForm::finish()
{
    if (!m_made)
        return;
    if (m_made->problems.isEmpty()) {
        Q_EMIT finished(m_made->group.id);
        return;
    }
    m_helperFailure.reset();
    m_resultShown = true;
    Q_EMIT changed();
}

void CreateGroupForm::openGroup()
{
    if (m_made && m_resultShown)
        Q_EMIT finished(m_made->group.id);
}
