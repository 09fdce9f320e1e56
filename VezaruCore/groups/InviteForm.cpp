/*
 * Holds what is typed in the invite sheet and sends it as one invitation at a time. The setters
 * store a changed value and emit changed(), the one signal behind all the properties that can
 * change. send() marks the form busy and starts sendIn(), which waits for the model and then
 * clears the form or keeps the failure text. The open page decides which roles are offered, so
 * each page change checks the chosen role again.
 */
#include "groups/InviteForm.h"

#include "base/Spawn.h"
#include "groups/GroupsCopy.h"
#include "groups/GroupsModel.h"
#include "session/SignInLink.h"

namespace {
// Trimmed of spaces and tabs but not of line breaks, as the name check wants.
bool hasName(const QString &name)
{
    for (const QChar c : name)
        if (!(c.isSpace() && c != u'\n' && c != u'\r'))
            return true;
    return false;
}
} // namespace

InviteForm::InviteForm(GroupsModel *model, QObject *parent) : QObject(parent)
{
    attach(model);
}

void InviteForm::attach(GroupsModel *model)
{
    // A null model leaves the form waiting for a later attach(). Once a model is set, others are
    // ignored for as long as it lives.
    if (!model || m_model)
        return;
    m_model = model;
    connect(m_model, &GroupsModel::pageChanged, this, &InviteForm::keepRoleOffered);
    keepRoleOffered();
}

void InviteForm::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
}

void InviteForm::setEmail(const QString &email)
{
    if (email == m_email)
        return;
    m_email = email;
    Q_EMIT changed();
}

void InviteForm::setRole(GroupRole role)
{
    // A role that is not offered becomes member instead of being refused. If the form already
    // holds member, nothing is emitted.
    if (!offeredRoles().contains(role))
        role = GroupRole::member;
    if (role == m_role)
        return;
    m_role = role;
    Q_EMIT changed();
}

void InviteForm::setRoleValue(int role)
{
    // Numbers outside the enum are ignored here, before the cast. One inside it that is not
    // offered still ends as member in setRole().
    if (role >= GroupRole::owner && role <= GroupRole::guest)
        setRole(GroupRole(GroupRole::Value(role)));
}

QList<GroupRole> InviteForm::offeredRoles() const
{
    // Managers are not offered until a page is loaded that allows it.
    const bool managers = m_model && m_model->page() && m_model->page()->can.inviteManager;
    QList<GroupRole> offered;
    for (const GroupRole role : GroupRole::invitable())
        if (role != GroupRole::manager || managers)
            offered.append(role);
    return offered;
}

void InviteForm::keepRoleOffered()
{
    if (!offeredRoles().contains(m_role))
        m_role = GroupRole::member;
    // The offered roles may have changed even when the choice did not.
    Q_EMIT changed();
}

bool InviteForm::canSend() const
{
    return hasName(m_name) && SignInLink::isValidEmail(m_email) && !m_busy;
}

QList<GroupChoice> InviteForm::roles() const
{
    QList<GroupChoice> list;
    for (const GroupRole role : offeredRoles())
        list.append({int(GroupRole::Value(role)), role.title()});
    return list;
}

QString InviteForm::closeTitle() const
{
    return m_done.isEmpty() ? QStringLiteral("Cancel") : QStringLiteral("Done");
}

QString InviteForm::title()
{
    return GroupsCopy::inviteSheetTitle;
}

QString InviteForm::body()
{
    return GroupsCopy::inviteHint;
}

QString InviteForm::namePrompt()
{
    return GroupsCopy::theirName;
}

QString InviteForm::emailPrompt()
{
    return GroupsCopy::emailPlaceholder;
}

QString InviteForm::sendTitle()
{
    return GroupsCopy::sendInvite;
}

void InviteForm::send()
{
    if (!canSend() || !m_model)
        return;
    // Set before the coroutine starts, because sendIn() is what clears it. Until then canSend()
    // refuses a second send.
    m_busy = true;
    m_error.clear();
    m_done.clear();
    Q_EMIT changed();
    spawn(sendIn(this, m_name, m_email, m_role));
}

// Works on copies, so typing during the wait does not alter the invitation, though a success
// clears that typing too.
QCoro::Task<> InviteForm::sendIn(QPointer<InviteForm> self, QString name, QString email, GroupRole role)
{
    const auto outcome = co_await self->m_model->invite(name, email, role);
    if (!self)
        co_return;
    self->m_busy = false;
    if (outcome.isDone()) {
        self->m_done = GroupsCopy::invited(outcome.value().name, outcome.value().emailSent);
        self->m_name.clear();
        self->m_email.clear();
        self->m_role = GroupRole::member;
    } else {
        self->m_error = outcome.failure();
    }
    Q_EMIT self->changed();
    // send() emptied m_error, so after a success it is still empty, as sent() promises.
    Q_EMIT self->sent(self->m_error);
}
