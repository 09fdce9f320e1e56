// Making groups, invitations, roles, leaving, reports and blocks.
#include "groups/GroupsModel.h"

#include "groups/GroupsCopy.h"
#include "session/SignInLink.h"

#include <algorithm>

namespace {
// These refusals are given before any request is made.
const QString kNameMissing = QStringLiteral("Give the group a name.");
const QString kTheirName = QStringLiteral("Enter their name.");
const QString kBadEmail = QStringLiteral("Enter a valid email address.");
} // namespace

// The public methods here take references and pass them to a coroutine that takes values, so the
// texts are copied before the first await and the caller may let its own go.
QCoro::Task<GroupOutcome<TeamGroup>> GroupsModel::addGroup(const QString &name, const QString &description)
{
    return addGroupIn(Self(this), name, description);
}

// Checks the name, creates the group and puts it in the list. The outcome tells whether a usable
// group came back; the refresh at the end doesn't affect it.
QCoro::Task<GroupOutcome<TeamGroup>> GroupsModel::addGroupIn(Self self, QString name, QString description)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        co_return Outcome<TeamGroup>::failed(kNameMissing);
    if (const auto problem = GroupsCopy::nameProblem(trimmed))
        co_return Outcome<TeamGroup>::failed(*problem);
    if (!self)
        co_return Outcome<TeamGroup>::failed(GroupsCopy::message(APIError::unreachable()));

    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->createGroup(trimmed, description);
    // Worked out right after the await, since the person may have signed out or changed while the
    // request ran. The list and the signed-out flag are touched only for the one who asked.
    const bool same = samePerson(self, person);
    if (!result) {
        if (same && result.error().kind() == APIError::Kind::Unauthorized)
            self->setSignedOut(true);
        co_return Outcome<TeamGroup>::failed(GroupsCopy::message(result.error()));
    }
    if (!result->has_value()) {
        // Made, but its answer could not be read: the list shows it; making it
        // again would make a second one.
        if (same)
            co_await refreshListOf(self);
        co_return Outcome<TeamGroup>::failed(GroupsCopy::message(APIError::decoding(QStringLiteral("group"))));
    }
    const TeamGroup group = **result;
    // The earlier person's group stays out of the next person's list.
    if (!same)
        co_return Outcome<TeamGroup>::done(group);
    // A list refresh during the request may already have brought the group in, so it is added only
    // if it isn't there.
    if (!self->group(group.id)) {
        QList<TeamGroup> groups = self->m_groups;
        groups.prepend(group);
        self->setGroups(std::move(groups));
    }
    co_await refreshListOf(self);
    co_return Outcome<TeamGroup>::done(group);
}

QCoro::Task<GroupOutcome<CreatedGroup>> GroupsModel::create(const QString &name, const QString &description,
                                                            const QList<InviteDraft> &invites)
{
    return createIn(Self(this), name, description, invites);
}

// Creates the group, opens it, then invites row by row, each waiting for the one before. Failing
// to create the group fails the whole call, while a failed invitation is only noted in problems.
// With one blank row, one that fails and one that succeeds and is emailed, invited and problems
// each gain one entry and emailsSent goes up by one.
QCoro::Task<GroupOutcome<CreatedGroup>> GroupsModel::createIn(Self self, QString name, QString description,
                                                              QList<InviteDraft> invites)
{
    // Taken before the first await, so the checks below compare with whoever started this. With no
    // model the value doesn't matter, because addGroupIn() fails.
    const quint64 person = self ? self->m_person : 0;
    const auto added = co_await addGroupIn(self, name, description);
    if (!added.isDone())
        co_return Outcome<CreatedGroup>::failed(added.failure());

    CreatedGroup created;
    created.group = added.value();
    // Nothing is opened or sent for a person who signed out meanwhile.
    if (!samePerson(self, person))
        co_return Outcome<CreatedGroup>::done(created);
    co_await openIn(self, created.group.id);
    for (const InviteDraft &row : invites) {
        if (row.isBlank())
            continue;
        // A sign-out partway stops the remaining rows, and the result still tells which
        // invitations went through.
        if (!samePerson(self, person))
            break;
        const QString email = row.email.trimmed();
        // Into the new group, whatever is open by now.
        const auto result = co_await inviteIn(self, created.group.id, row.resolvedName(), email, row.role);
        if (result.isDone()) {
            created.invited.append(email);
            // An invitation can succeed without its email being sent, so emailsSent may be lower
            // than the length of invited.
            if (result.value().emailSent)
                ++created.emailsSent;
        } else {
            // A row without an email is listed under its name, so the person can tell which one
            // failed.
            created.problems.append({email.isEmpty() ? row.name : email, result.failure()});
        }
    }
    co_return Outcome<CreatedGroup>::done(created);
}

QCoro::Task<GroupOutcome<InviteResult>> GroupsModel::invite(const QString &name, const QString &email, GroupRole role)
{
    return inviteIn(Self(this), std::nullopt, name, email, role);
}

// Without a groupId the invitation goes to the group selected when the call starts. The target is
// fixed before the request, so opening another group meanwhile doesn't redirect it.
QCoro::Task<GroupOutcome<InviteResult>> GroupsModel::inviteIn(Self self, std::optional<QString> groupId, QString name,
                                                              QString email, GroupRole role)
{
    std::optional<QString> target = groupId;
    if (!target && self)
        target = self->m_selectedId;
    if (!self || !target)
        co_return Outcome<InviteResult>::failed(GroupsCopy::groupGone);
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        co_return Outcome<InviteResult>::failed(kTheirName);
    const QString trimmedEmail = email.trimmed();
    if (!SignInLink::isValidEmail(trimmedEmail))
        co_return Outcome<InviteResult>::failed(kBadEmail);

    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->invite(*target, trimmedName, trimmedEmail, role);
    if (!result)
        co_return Outcome<InviteResult>::failed(GroupsCopy::message(result.error()));
    // Reloads the page of the group selected now, which may not be the one invited into; that is
    // why the id and generation are read afresh.
    if (samePerson(self, person) && self->m_selectedId)
        co_await loadPageOf(self, *self->m_selectedId, self->m_generation, true);
    co_return Outcome<InviteResult>::done(*result);
}

QCoro::Task<std::optional<QString>> GroupsModel::setRole(const QString &personId, GroupRole role)
{
    return peopleChange(Self(this), personId, role);
}

QCoro::Task<std::optional<QString>> GroupsModel::removePerson(const QString &personId)
{
    return peopleChange(Self(this), personId, std::nullopt);
}

// A role sets that role and nullopt removes the person. In the answer nullopt means success and a
// text is the message to show, as in the other methods here that return an optional text.
QCoro::Task<std::optional<QString>> GroupsModel::peopleChange(Self self, QString personId,
                                                              std::optional<GroupRole> role)
{
    if (!self || !self->m_selectedId)
        co_return GroupsCopy::groupGone;
    // Copied before the request, so the change applies to the group that was open when it was
    // asked for.
    const QString groupId = *self->m_selectedId;
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    APIResult<Done> result;
    if (role)
        result = co_await api->setRole(groupId, personId, *role);
    else
        result = co_await api->removePerson(groupId, personId);
    if (!result)
        co_return GroupsCopy::message(result.error());
    if (samePerson(self, person) && self->m_selectedId)
        co_await loadPageOf(self, *self->m_selectedId, self->m_generation, true);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> GroupsModel::leave()
{
    return leaveIn(Self(this));
}

// Asks the service first and changes nothing here if it refuses. After that the group, its queued
// messages and its selection go, and the list is refreshed.
QCoro::Task<std::optional<QString>> GroupsModel::leaveIn(Self self)
{
    if (!self || !self->m_selectedId)
        co_return GroupsCopy::groupGone;
    const QString groupId = *self->m_selectedId;
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->leave(groupId);
    if (!result)
        co_return GroupsCopy::message(result.error());
    if (!samePerson(self, person))
        co_return std::nullopt;
    QList<TeamGroup> groups = self->m_groups;
    groups.removeIf([&](const TeamGroup &group) { return group.id == groupId; });
    self->setGroups(std::move(groups));
    // Anything still queued would otherwise be posted to a group the person has left. A post
    // already under way finds its record gone, and setStatus() ignores its result.
    if (self->m_outbox.remove(groupId) > 0)
        Q_EMIT self->outboxChanged();
    // Another group opened meanwhile stays open.
    if (self->m_selectedId == groupId)
        self->clearSelection();
    co_await refreshListOf(self);
    co_return std::nullopt;
}

// An owner may remove any settled message, and a manager any but the owner's. Members and guests
// get false, even for their own messages.
bool GroupsModel::canRemove(const Line &line) const
{
    if (!m_page || !line.isSettled())
        return false;
    switch (m_page->group.role) {
    case GroupRole::owner:
        return true;
    case GroupRole::manager:
        for (const TeamMember &member : m_page->members) {
            // The first member with the owner role decides. If the owner is p-1, a manager may
            // remove a line by p-2 but not one by p-1. With no owner in the list the answer is
            // false, as it can't be told whose line it is.
            if (member.role == GroupRole::owner)
                return line.authorId != member.id;
        }
        return false;
    case GroupRole::member:
    case GroupRole::guest:
        break;
    }
    return false;
}

QCoro::Task<std::optional<QString>> GroupsModel::report(const Line &line, ReportReason reason)
{
    return reportIn(Self(this), line, reason);
}

// Changes nothing in the model, so the person needn't be checked again after the await.
QCoro::Task<std::optional<QString>> GroupsModel::reportIn(Self self, Line line, ReportReason reason)
{
    if (!self || !self->m_selectedId || !line.canReport())
        co_return GroupsCopy::groupGone;
    const auto api = self->m_api;
    const auto result = co_await api->report(*self->m_selectedId, line.cursor, reason);
    if (!result)
        co_return GroupsCopy::message(result.error());
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> GroupsModel::removeMessage(const Line &line)
{
    return removeIn(Self(this), line);
}

// Once the service agrees, the held message is rewritten here, because merge() skips ids it
// already holds and a poll would not bring the change.
QCoro::Task<std::optional<QString>> GroupsModel::removeIn(Self self, Line line)
{
    if (!self || !self->m_selectedId || !self->canRemove(line))
        co_return GroupsCopy::groupGone;
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->removeMessage(*self->m_selectedId, line.cursor);
    if (!result)
        co_return GroupsCopy::message(result.error());
    if (!samePerson(self, person))
        co_return std::nullopt;
    QList<TeamMessage> messages = self->m_messages;
    for (TeamMessage &message : messages) {
        // Matched by id, so if another group's messages are held by now, nothing matches and they
        // stay as they are.
        if (message.id == line.id) {
            message.text = GroupsCopy::removedMessage;
            // This also makes isSettled() false for the line, so it can't be removed or reported a
            // second time.
            message.removed = true;
            message.hidden = false;
            break;
        }
    }
    self->setMessages(std::move(messages));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> GroupsModel::block(const Line &line)
{
    return blockIn(Self(this), line);
}

// Blocks the line's author, then hides that author's held messages and adds them to the blocked
// list without asking the service for either again.
QCoro::Task<std::optional<QString>> GroupsModel::blockIn(Self self, Line line)
{
    if (!self || !line.canBlock())
        co_return GroupsCopy::groupGone;
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->block(line.authorId);
    if (!result)
        co_return GroupsCopy::message(result.error());
    if (!samePerson(self, person))
        co_return std::nullopt;
    QList<TeamMessage> messages = self->m_messages;
    for (TeamMessage &message : messages) {
        if (message.authorId != line.authorId)
            continue;
        // Starting from an empty message drops the text and author id. The id stays so that
        // merge() still knows the message and doesn't add it again, and the date and cursor stay
        // with it.
        TeamMessage placeholder;
        placeholder.id = message.id;
        placeholder.cursor = message.cursor;
        placeholder.date = message.date;
        placeholder.authorName = GroupsCopy::blockedMessage;
        placeholder.hidden = true;
        message = placeholder;
    }
    self->setMessages(std::move(messages));
    // The author may already be listed, for instance through loadBlocked(), and must not appear
    // twice.
    const bool listed = std::any_of(self->m_blocked.cbegin(), self->m_blocked.cend(),
                                    [&](const BlockedPerson &person) { return person.id == line.authorId; });
    if (!listed) {
        QList<BlockedPerson> blocked = self->m_blocked;
        blocked.append({line.authorId, line.authorName});
        self->setBlocked(std::move(blocked));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> GroupsModel::unblock(const QString &personId)
{
    return unblockIn(Self(this), personId);
}

// Takes the person off the blocked list, then loads the open chat anew.
QCoro::Task<std::optional<QString>> GroupsModel::unblockIn(Self self, QString personId)
{
    if (!self)
        co_return GroupsCopy::message(APIError::unreachable());
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->unblock(personId);
    if (!result)
        co_return GroupsCopy::message(result.error());
    if (!samePerson(self, person))
        co_return std::nullopt;
    QList<BlockedPerson> blocked = self->m_blocked;
    blocked.removeIf([&](const BlockedPerson &entry) { return entry.id == personId; });
    self->setBlocked(std::move(blocked));
    if (self->m_selectedId) {
        // Blocking discarded the texts, and merge() would keep the placeholders because their ids
        // are held. Only a first load, which replaces everything, brings the messages back.
        self->setChatState(GroupLoad::makeLoading());
        co_await loadMessagesOf(self, *self->m_selectedId, self->m_generation);
    }
    co_return std::nullopt;
}

QCoro::Task<> GroupsModel::loadBlocked()
{
    return loadBlockedIn(Self(this));
}

// Fetches the blocked list and replaces the held one with the answer.
QCoro::Task<> GroupsModel::loadBlockedIn(Self self)
{
    if (!self)
        co_return;
    // Loading shows only the first time; later calls leave the present state up until the answer
    // arrives.
    if (self->m_blockedState.isIdle())
        self->setBlockedState(GroupLoad::makeLoading());
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->blocked();
    if (!samePerson(self, person))
        co_return;
    if (result) {
        self->setBlocked(*result);
        self->setBlockedState(GroupLoad::makeReady());
    } else {
        // Only the state changes on failure; the blocked people already held are kept.
        self->setBlockedState(GroupLoad::makeFailed(GroupsCopy::message(result.error())));
    }
}
