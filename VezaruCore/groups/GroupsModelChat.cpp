// The open group's chat (first load, poll, catch-up, read mark, lines) and
// the outbox that sends the person's messages one at a time.
#include "groups/GroupsModel.h"

#include "base/Clock.h"
#include "base/Graphemes.h"
#include "groups/GroupsCopy.h"

#include <QUuid>

// Fetches message pages into m_messages and sends the texts queued in m_outbox, and lines() joins
// the two into what is shown. First loads, polls and catch-up all add pages through merge(), which
// also moves m_lastCursor, the point the next poll starts from. Work that awaits the service holds
// a Self and tests it again afterwards, with the group and generation or the person, so that a
// late answer is dropped. A sent text is queued by send(), taken by drain() and posted by
// deliver(), which polls so that the service's copy can replace the local line.
bool GroupsModel::Line::isSettled() const
{
    // The cursor is needed because reporting and removing name a message to the service by its
    // cursor.
    return state.kind == State::sent && !hidden && !removed && !cursor.isEmpty();
}

bool GroupsModel::Line::canReport() const
{
    if (!isSettled())
        return false;
    // An agent's message can be reported whoever it is credited to; otherwise the author must be
    // someone else with a "p-" id.
    return kind == AuthorKind::agent || (!isMine && authorId.startsWith(QLatin1String("p-")));
}

bool GroupsModel::Line::canBlock() const
{
    return isSettled() && !isMine && authorId.startsWith(QLatin1String("p-"));
}

// Adds the page's unseen messages after those held, or starts from nothing when fresh. With a and
// b held, a page of b and c gives a, b, c. The held copy of a repeated id wins, so a changed text
// or flag comes in only with a fresh load.
void GroupsModel::merge(const MessagesPage &page, bool fresh)
{
    QList<TeamMessage> messages = fresh ? QList<TeamMessage>() : m_messages;
    QSet<QString> held;
    for (const TeamMessage &message : messages)
        held.insert(message.id);
    for (const TeamMessage &message : page.messages) {
        if (held.contains(message.id))
            continue;
        held.insert(message.id);
        messages.append(message);
    }
    // A page without a cursor leaves the last position in place, so the next poll doesn't start
    // over.
    if (page.cursor)
        m_lastCursor = page.cursor;
    setMessages(std::move(messages));
}

QCoro::Task<> GroupsModel::loadMessages(const QString &groupId, quint64 generation)
{
    return loadMessagesOf(Self(this), groupId, generation);
}

// The parameters are taken by value because the coroutine outlives the call, and references could
// dangle after the first await.
QCoro::Task<> GroupsModel::loadMessagesOf(Self self, QString groupId, quint64 generation)
{
    if (!self)
        co_return;
    const auto api = self->m_api;
    const auto result = co_await api->messages(groupId, chatPageSize, std::nullopt);
    if (!self || !self->isCurrent(groupId, generation))
        co_return;
    if (!result) {
        if (result.error().kind() == APIError::Kind::Unauthorized)
            self->setSignedOut(true);
        self->setChatState(GroupLoad::makeFailed(GroupsCopy::message(result.error())));
        co_return;
    }
    // A first page replaces what is held.
    self->merge(*result, true);
    self->setChatState(GroupLoad::makeReady());
    co_await catchUp(self, groupId, generation, *result);
    if (self && self->isCurrent(groupId, generation))
        self->markReadIfNeeded(groupId);
}

QCoro::Task<> GroupsModel::reloadChat()
{
    // The caller still needs a task to await; a null Self makes this one finish at its first test.
    if (!m_selectedId)
        return loadMessagesOf(Self(), {}, 0);
    setChatState(GroupLoad::makeLoading());
    return loadMessagesOf(Self(this), *m_selectedId, m_generation);
}

QCoro::Task<> GroupsModel::pollOnce()
{
    return pollOf(Self(this));
}

// Asks for what follows m_lastCursor. m_polling allows one poll at a time, and it is cleared at
// the end even when the group changed during the request, or no later poll would run.
QCoro::Task<> GroupsModel::pollOf(Self self)
{
    if (!self || !self->m_selectedId || !self->m_available || self->m_polling)
        co_return;
    const QString groupId = *self->m_selectedId;
    const quint64 generation = self->m_generation;
    self->m_polling = true;

    const auto api = self->m_api;
    const auto result = co_await api->messages(groupId, chatPageSize, self->m_lastCursor);
    if (!self)
        co_return;
    if (self->isCurrent(groupId, generation)) {
        if (result) {
            self->setSignedOut(false);
            // Merging only appends, so a different size after catch-up means new messages arrived
            // and the read mark should move.
            const qsizetype held = self->m_messages.size();
            self->merge(*result);
            if (!self->m_chatState.isReady())
                self->setChatState(GroupLoad::makeReady());
            co_await catchUp(self, groupId, generation, *result);
            if (!self)
                co_return;
            if (self->isCurrent(groupId, generation) && self->m_messages.size() != held)
                self->markReadIfNeeded(groupId);
        } else {
            if (result.error().kind() == APIError::Kind::Unauthorized)
                self->setSignedOut(true);
            // A failed poll leaves a chat that already shows something as it is; the error
            // replaces the chat only when there is nothing to show.
            if (self->m_messages.isEmpty() && !self->m_chatState.isReady())
                self->setChatState(GroupLoad::makeFailed(GroupsCopy::message(result.error())));
        }
    }
    self->m_polling = false;
}

// A full page suggests more is waiting, so this keeps asking from the newest cursor until a page
// comes back short. If the given page and the next are full and the one after is short, two
// requests are made here, provided catchUpPages allows them.
QCoro::Task<> GroupsModel::catchUp(Self self, QString groupId, quint64 generation, MessagesPage page)
{
    if (page.messages.size() < chatPageSize || !page.cursor)
        co_return;
    int fetched = 0;
    QString cursor = *page.cursor;
    while (self) {
        const auto api = self->m_api;
        const auto next = co_await api->messages(groupId, chatPageSize, cursor);
        if (!self || !next || !self->isCurrent(groupId, generation))
            co_return;
        self->merge(*next);
        if (next->messages.isEmpty() || next->messages.size() < chatPageSize)
            co_return;
        // The limit bounds one run; merge() has moved m_lastCursor, so the next poll goes on from
        // there.
        if (++fetched == catchUpPages || !next->cursor)
            co_return;
        cursor = *next->cursor;
    }
}

void GroupsModel::markReadIfNeeded(const QString &groupId)
{
    if (!m_lastCursor || m_lastCursor == m_markedCursor)
        return;
    // Recorded before the request goes out, so another trigger at the same cursor doesn't send the
    // mark twice.
    m_markedCursor = m_lastCursor;
    zeroUnread(groupId);
    sendMark(Self(this), groupId, *m_lastCursor);
}

QCoro::Task<> GroupsModel::sendMark(Self self, QString groupId, QString cursor)
{
    if (!self)
        co_return;
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->markRead(groupId, cursor);
    // Sent again with the next trigger.
    if (!result && samePerson(self, person) && self->m_markedCursor == cursor)
        self->m_markedCursor.reset();
}

// Builds the chat afresh on each call: the held messages first, then the open group's outbox in
// queue order.
QList<GroupsModel::Line> GroupsModel::lines() const
{
    QList<Line> lines;
    if (!m_selectedId)
        return lines;
    const QString meId = m_page ? m_page->meId : QString();
    QString myName = GroupsCopy::you;
    if (m_page) {
        for (const TeamMember &member : m_page->members) {
            if (member.id == meId) {
                myName = member.name;
                break;
            }
        }
    }

    QSet<QString> held;
    for (const TeamMessage &message : m_messages) {
        held.insert(message.id);
        Line line;
        line.id = message.id;
        line.authorId = message.authorId;
        line.authorName = message.authorName;
        line.text = message.text;
        line.date = message.date;
        // Without a loaded page meId is empty, and the test keeps a message with an empty author
        // id from counting as the person's own.
        line.isMine = !meId.isEmpty() && meId == message.authorId;
        line.cursor = message.cursor;
        line.hidden = message.hidden;
        line.removed = message.removed;
        line.kind = message.kind;
        line.agent = message.agent;
        line.untrusted = message.untrusted;
        lines.append(line);
    }

    for (const Outgoing &outgoing : m_outbox.value(*m_selectedId)) {
        if (outgoing.status.kind == Outgoing::Status::delivered) {
            // The service's copy shows in its place; one whose answer could not
            // be read comes in with the poll that follows its delivery.
            if (outgoing.status.serverId.isEmpty() || held.contains(outgoing.status.serverId))
                continue;
        }
        // No cursor is set on a local line, so isSettled() refuses it and it can't be reported or
        // removed, even once delivered.
        Line line;
        line.id = outgoing.id;
        line.authorId = meId;
        line.authorName = myName;
        line.text = outgoing.text;
        line.date = outgoing.date;
        line.isMine = true;
        switch (outgoing.status.kind) {
        case Outgoing::Status::sending:
            line.state = {Line::State::sending, {}};
            break;
        case Outgoing::Status::delivered:
            line.state = {Line::State::sent, {}};
            break;
        case Outgoing::Status::failed:
            line.state = {Line::State::failed, outgoing.status.text};
            break;
        }
        lines.append(line);
    }
    return lines;
}

bool GroupsModel::canWrite() const
{
    return m_page && m_page->group.role != GroupRole::guest && m_pageState.isReady();
}

// Reports the first problem in a fixed order: empty, too long, then not allowed. Length is counted
// in graphemes after trimming, and a text exactly at the limit passes.
GroupsModel::SendCheck GroupsModel::sendCheck(const QString &draft) const
{
    const QString trimmed = draft.trimmed();
    if (trimmed.isEmpty())
        return SendCheck::empty;
    if (Graphemes::count(trimmed) > GroupsCopy::messageLimit)
        return SendCheck::tooLong;
    return canWrite() ? SendCheck::ok : SendCheck::notAllowed;
}

bool GroupsModel::send(const QString &text)
{
    if (sendCheck(text) != SendCheck::ok || !m_selectedId)
        return false;
    Outgoing outgoing;
    outgoing.id = QStringLiteral("local-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    outgoing.groupId = *m_selectedId;
    outgoing.text = text.trimmed();
    // The date is set once and decides the sending order, so a retry must not change it.
    outgoing.date = m_clock ? m_clock->now() : QDateTime::currentDateTimeUtc();
    m_outbox[outgoing.groupId].append(outgoing);
    Q_EMIT outboxChanged();
    startDrain();
    return true;
}

// Only a failed message goes back to sending. If A failed, B is being posted and C waits, retrying
// A puts it before C, since its date is older.
void GroupsModel::retry(const QString &id)
{
    Outgoing *found = outgoing(id);
    if (!found || found->status.kind != Outgoing::Status::failed)
        return;
    found->status = Outgoing::Status::makeSending();
    Q_EMIT outboxChanged();
    startDrain();
}

void GroupsModel::discard(const QString &id)
{
    const Outgoing *found = outgoing(id);
    if (!found || found->status.kind != Outgoing::Status::failed)
        return;
    // Copied because found points into the list that removeIf is about to change.
    const QString groupId = found->groupId; // the list it was queued in
    m_outbox[groupId].removeIf([&id](const Outgoing &entry) { return entry.id == id; });
    Q_EMIT outboxChanged();
}

bool GroupsModel::hasQueuedMessages() const
{
    return nextQueued().has_value();
}

// Picks the oldest sending entry across all groups, not just the open one. On equal dates the
// first one met stays, which within a group is the one queued first. The result is a copy, so it
// outlives changes to the outbox.
std::optional<GroupsModel::Outgoing> GroupsModel::nextQueued() const
{
    std::optional<Outgoing> next;
    for (const QList<Outgoing> &list : m_outbox) {
        for (const Outgoing &outgoing : list) {
            if (outgoing.status.kind != Outgoing::Status::sending)
                continue;
            if (!next || outgoing.date < next->date)
                next = outgoing;
        }
    }
    return next;
}

// The pointer leads into m_outbox, so use it before anything adds or removes entries and don't
// hold it across an await. Without a groupId every list is searched.
GroupsModel::Outgoing *GroupsModel::outgoing(const QString &id, const std::optional<QString> &groupId)
{
    for (auto list = m_outbox.begin(); list != m_outbox.end(); ++list) {
        if (groupId && list.key() != *groupId)
            continue;
        for (Outgoing &entry : *list) {
            if (entry.id == id)
                return &entry;
        }
    }
    return nullptr;
}

void GroupsModel::setStatus(const Outgoing::Status &status, const QString &id, const QString &groupId)
{
    Outgoing *found = outgoing(id, groupId);
    // The record may be gone, for instance when the group was left while its message was being
    // posted.
    if (!found || found->status == status)
        return;
    found->status = status;
    Q_EMIT outboxChanged();
}

void GroupsModel::startDrain()
{
    if (m_draining)
        return;
    // Set before drain() runs, so a second send() or retry() joins the running loop instead of
    // starting another that could post the same message.
    m_draining = true;
    drain(Self(this));
}

// Runs until nothing is in the sending state, so messages queued during a delivery are picked up
// too. Each delivery has to move its record out of that state, or the same one would be chosen
// again.
QCoro::Task<> GroupsModel::drain(Self self)
{
    while (self) {
        // Chosen afresh each time, so a retried message keeps its place.
        const auto next = self->nextQueued();
        if (!next) {
            // No await lies between finding the queue empty and clearing the flag, so no send()
            // can slip in unseen.
            self->m_draining = false;
            co_return;
        }
        co_await deliver(self, *next);
    }
}

QCoro::Task<> GroupsModel::deliver(Self self, Outgoing record)
{
    const quint64 person = self->m_person;
    const auto api = self->m_api;
    const auto result = co_await api->post(record.groupId, record.text);
    // After a sign-out the outbox is gone: the answer has nowhere to go.
    if (!samePerson(self, person))
        co_return;
    if (result) {
        // The post can succeed with an answer that could not be read. It still counts as
        // delivered, with an empty id, because sending it again would post it twice.
        const QString serverId = result->has_value() ? (*result)->id : QString();
        self->setStatus(Outgoing::Status::makeDelivered(serverId), record.id, record.groupId);
        if (self->m_selectedId == record.groupId)
            co_await pollOf(self);
        co_return;
    }
    if (result.error().kind() == APIError::Kind::Unauthorized)
        self->setSignedOut(true);
    // The failed message stays in the outbox for retry() or discard(), and the loop moves on to
    // the next one.
    self->setStatus(Outgoing::Status::makeFailed(GroupsCopy::sendError(result.error())), record.id, record.groupId);
}
