// Groups, people, chat and blocks of the in-memory team service.
#include "demo/FakeTeamState.h"

#include "base/Graphemes.h"
#include "groups/GroupsCopy.h"

#include <algorithm>

namespace {
// Answers group, people, chat and block requests from memory, reading and writing a world of rooms
// that several people's states can share. A typical operation first asks lookup() whether the
// person holds a seat, then checks the role's abilities, then the input, and only then writes, so
// a refusal leaves the room as it was. Rooms, their order and the number counters live in the
// shared world; posted texts, reports, blocks and time zones stay with the one state. Reads go
// through viewed(), which fits a copy of the room to the person asking.
QString padded(const char *prefix, qint64 number)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, 12, 10, QLatin1Char('0'));
}
} // namespace

APIError FakeTeamState::refused(const char *reason, const QString &message)
{
    return APIError::rejected(QString::fromLatin1(reason), message);
}

FakeTeamState::FakeTeamState(QString meId, QString meName, bool seeded, Now now)
    : FakeTeamState(std::make_shared<World>(), std::move(meId), std::move(meName), std::move(now))
{
    // The delegated constructor has already made the world, so the samples go into a fresh one.
    // The other constructor seeds nothing and takes a shared world as it stands.
    if (seeded) {
        seedRooms();
        seedAgents();
    }
}

FakeTeamState::FakeTeamState(std::shared_ptr<World> world, QString meId, QString meName, Now now)
    : m_meId(std::move(meId)), m_meName(std::move(meName)), m_now(std::move(now)), m_world(std::move(world))
{ }

QDateTime FakeTeamState::now() const
{
    // A test can pass its own clock; without one the current UTC time is used.
    return m_now ? m_now() : QDateTime::currentDateTimeUtc();
}

GroupAbilities FakeTeamState::abilities(GroupRole role)
{
    // Each right is worked out from the role alone. A manager, for example, can invite and leave
    // but not change roles, remove people or edit the group, while a member or a guest can only
    // leave.
    GroupAbilities can;
    can.invite = role == GroupRole::owner || role == GroupRole::manager;
    can.inviteManager = role == GroupRole::owner;
    can.changeRoles = role == GroupRole::owner;
    can.remove = role == GroupRole::owner;
    can.editGroup = role == GroupRole::owner;
    can.leave = role != GroupRole::owner;
    return can;
}

qint64 FakeTeamState::cursorNumber(const QString &cursor)
{
    bool ok = false;
    // Text that is empty, not a number or too large for 64 bits fails to parse and counts as 0,
    // which sorts before the first cursor a new world hands out.
    const qint64 number = cursor.toLongLong(&ok, 10);
    return ok ? number : 0;
}

APIResult<FakeTeamState::Room> FakeTeamState::room(const QString &groupId) const
{
    if (auto missing = lookup(groupId))
        return *missing;
    // The caller gets a copy, so changing the result does not change the world.
    return viewed(*m_world->rooms.constFind(groupId));
}

FakeTeamState::Room FakeTeamState::viewed(const Room &room) const
{
    // The stored role and read position are overwritten in the copy, because the seat is what
    // counts for each viewer. Someone without a seat is shown the room as a guest.
    Room copy = room;
    const Seat seat = room.seats.value(m_meId, Seat{GroupRole::guest});
    copy.group.role = seat.role;
    copy.readTo = seat.readTo;
    return copy;
}

std::optional<APIError> FakeTeamState::lookup(const QString &groupId) const
{
    // A room without the signed-in person's seat is not there for them.
    const auto found = m_world->rooms.constFind(groupId);
    // An unknown group and a group the person is not in get the same answer, so a refusal does not
    // tell the two apart.
    if (found == m_world->rooms.cend() || !found->seats.contains(m_meId))
        return refused("http404", notFound);
    return std::nullopt;
}

GroupRole FakeTeamState::roleIn(const QString &groupId) const
{
    // Falls back to guest for an unknown group or a missing seat, the role with the fewest rights.
    // Callers that must tell these cases apart run lookup() first.
    return m_world->rooms.value(groupId).seats.value(m_meId, Seat{GroupRole::guest}).role;
}

void FakeTeamState::addRoom(const QString &id, const QString &name, const QString &description, GroupRole role,
                            std::optional<QList<TeamMember>> members)
{
    Room room;
    room.group.id = id;
    room.group.name = name;
    room.group.description = description;
    room.group.role = role;
    room.group.memberCount = members ? members->size() : 1;
    room.group.unread = 0;
    room.members = members ? *members : QList<TeamMember>{{m_meId, m_meName, role, std::nullopt}};
    // Only the signed-in person gets a seat here. Others passed in `members` appear in the member
    // list, but their own states do not see the room until seat() is called for them.
    room.seats.insert(m_meId, Seat{role});
    // Inserting under an existing id replaces the whole room, so its earlier log, goals and other
    // seats are gone.
    m_world->rooms.insert(id, room);
    // A room made again keeps its one place in the list.
    if (!m_world->order.contains(id))
        m_world->order.append(id);
}

void FakeTeamState::seat(const QString &groupId, const TeamMember &member)
{
    if (!m_world->rooms.contains(groupId))
        return;
    Room &room = m_world->rooms[groupId];
    // The old row is dropped first, so seating the same person twice leaves one row with the newer
    // role. The new seat also starts with nothing marked read.
    room.members.removeIf([&](const TeamMember &other) { return other.id == member.id; });
    room.members.append(member);
    room.seats.insert(member.id, Seat{member.role});
}

void FakeTeamState::leaveEverywhere()
{
    // The iterator moves on in each branch by hand, since erase() already returns the next room
    // and a second step would skip it.
    for (auto it = m_world->rooms.begin(); it != m_world->rooms.end();) {
        if (!it->seats.contains(m_meId)) {
            ++it;
            continue;
        }
        it->members.removeIf([&](const TeamMember &member) { return member.id == m_meId; });
        it->seats.remove(m_meId);
        if (it->seats.isEmpty()) {
            // The key is read before the erase, because the iterator is no longer valid
            // afterwards. Without this line the list would keep an id that has no room.
            m_world->order.removeAll(it.key());
            it = m_world->rooms.erase(it);
        } else {
            ++it;
        }
    }
}

TeamMessage FakeTeamState::nextMessage()
{
    // Both counters belong to the world, so messages from different people never share an id or a
    // cursor. In a new world the first message is "m1" with cursor "1". Cursors grow across all
    // rooms, so one room's log can have gaps but still rises.
    ++m_world->counter;
    ++m_world->cursorCounter;
    TeamMessage message;
    message.id = QStringLiteral("m") + QString::number(m_world->counter);
    message.cursor = QString::number(m_world->cursorCounter);
    return message;
}

TeamMessage FakeTeamState::addMessage(const QString &groupId, const QString &authorId, const QString &authorName,
                                      const QString &text, const QDateTime &date)
{
    // The number is taken even when the group has no room; the message is then returned but not
    // stored.
    TeamMessage message = nextMessage();
    message.authorId = authorId;
    message.authorName = authorName;
    message.text = text;
    message.date = date;
    if (m_world->rooms.contains(groupId))
        m_world->rooms[groupId].log.append(message);
    return message;
}

TeamMessage FakeTeamState::addAgentMessage(const QString &groupId, const AgentMark &agent, const QString &text,
                                           bool untrusted, const QDateTime &date)
{
    TeamMessage message = nextMessage();
    message.authorName = agent.name;
    message.text = text;
    message.date = date;
    // An agent's message carries its mark and kind and is given no author id, so it counts as
    // unread for the people in the room.
    message.kind = AuthorKind::agent;
    message.agent = agent;
    message.untrusted = untrusted;
    if (m_world->rooms.contains(groupId))
        m_world->rooms[groupId].log.append(message);
    return message;
}

int FakeTeamState::messageCount(const QString &groupId) const
{
    return int(m_world->rooms.value(groupId).log.size());
}

qint64 FakeTeamState::unreadIn(const Room &room) const
{
    qint64 unread = 0;
    for (const TeamMessage &message : room.log) {
        // The position is taken from the seat and not from `readTo` of the room, so the count is
        // right for a stored room and for a viewed copy. One's own messages never count: read up
        // to 3, with messages 1 to 5 and number 4 one's own, gives 1.
        if (cursorNumber(message.cursor) > room.seats.value(m_meId).readTo && message.authorId != m_meId)
            ++unread;
    }
    return unread;
}

qint64 FakeTeamState::unreadCount(const QString &groupId) const
{
    const auto found = m_world->rooms.constFind(groupId);
    return found == m_world->rooms.cend() ? 0 : unreadIn(*found);
}

void FakeTeamState::setMyRole(const QString &groupId, GroupRole role)
{
    if (!m_world->rooms.contains(groupId))
        return;
    Room &room = m_world->rooms[groupId];
    // Indexing creates the seat when there is none, so this also lets the person see the room. The
    // member row below is changed too, to keep the list and the seat in step.
    room.seats[m_meId].role = role;
    for (TeamMember &member : room.members) {
        if (member.id == m_meId) {
            member.role = role;
            break;
        }
    }
}

void FakeTeamState::addGoal(const QString &groupId, const QString &id, const QString &title, const QString &due)
{
    if (m_world->rooms.contains(groupId))
        m_world->rooms[groupId].goals.append({id, title, due});
}

APIResult<QList<TeamGroup>> FakeTeamState::groups() const
{
    QList<TeamGroup> list;
    for (const QString &id : m_world->order) {
        const auto found = m_world->rooms.constFind(id);
        if (found == m_world->rooms.cend() || !found->seats.contains(m_meId))
            continue;
        TeamGroup group = viewed(*found).group;
        // The member and unread counts stored in the room are not kept current, so both are worked
        // out here for each listing.
        group.memberCount = found->members.size();
        group.unread = unreadIn(*found);
        list.append(group);
    }
    return list;
}

APIResult<TeamGroup> FakeTeamState::createGroup(const QString &name, const QString &description)
{
    // The length is checked after trimming and in graphemes, so outer spaces do not count and an
    // emoji built from several code points counts once.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || Graphemes::count(trimmed) > GroupsCopy::nameLimit)
        return refused("bad-name",
                       QStringLiteral("Give the group a name of up to %1 characters.").arg(GroupsCopy::nameLimit));
    ++m_world->seeded;
    // The number is padded to twelve digits: 1 becomes "g-000000000001". Invited people draw on
    // the same counter.
    const QString id = padded("g-", m_world->seeded);
    addRoom(id, trimmed, description, GroupRole::owner);
    return viewed(m_world->rooms.value(id)).group;
}

APIResult<GroupPage> FakeTeamState::page(const QString &groupId) const
{
    const auto found = room(groupId);
    if (!found)
        return found.error();
    GroupPage page;
    page.group = found->group;
    page.group.memberCount = found->members.size();
    page.meId = m_meId;
    page.members = found->members;
    page.can = abilities(found->group.role);
    page.limited = found->group.role == GroupRole::guest;
    // A guest still gets the group and its members, but the goals stay empty and `limited` says
    // so.
    if (!page.limited)
        page.goals = found->goals;
    return page;
}

APIResult<InviteResult> FakeTeamState::invite(const QString &groupId, const QString &name, const QString &email,
                                              GroupRole role)
{
    if (auto missing = lookup(groupId))
        return *missing;
    const GroupAbilities can = abilities(roleIn(groupId));
    // Managers invite members and guests; only the owner adds managers.
    if (!can.invite || role == GroupRole::owner || (role == GroupRole::manager && !can.inviteManager))
        return refused("forbidden", forbidden);
    if (!email.contains(QLatin1Char('@')))
        return refused("bad-email", QStringLiteral("Enter a valid email address."));
    Room &room = m_world->rooms[groupId];
    // This finds people already listed under the same address, compared exactly. The check on
    // seats below also catches a known person whose row has no address or another one.
    for (const TeamMember &member : std::as_const(room.members)) {
        if (member.email && *member.email == email)
            return refused("already-a-member", QStringLiteral("They are already in this group."));
    }
    if (const auto person = m_world->known ? m_world->known(email) : std::nullopt) {
        if (room.seats.contains(person->id))
            return refused("already-a-member", QStringLiteral("They are already in this group."));
        // A known person gets a row and a seat, so the group appears in their own state at once.
        seat(groupId, {person->id, person->name, role, email});
        return InviteResult{person->id, person->name, role, true};
    }
    ++m_world->seeded;
    // The offset keeps these numbers apart from the bare counter: a count of 1 gives
    // "p-000000000501". The newcomer gets a member row but no seat.
    const QString personId = padded("p-", m_world->seeded + 500);
    room.members.append({personId, name, role, email});
    return InviteResult{personId, name, role, true};
}

APIResult<Done> FakeTeamState::setRole(const QString &groupId, const QString &personId, GroupRole role)
{
    if (auto missing = lookup(groupId))
        return *missing;
    if (!abilities(roleIn(groupId)).changeRoles)
        return refused("forbidden", forbidden);
    Room &room = m_world->rooms[groupId];
    for (TeamMember &member : room.members) {
        if (member.id == personId) {
            member.role = role;
            // Another person's seat follows; one's own entry alone changes.
            if (personId != m_meId && room.seats.contains(personId))
                room.seats[personId].role = role;
            return Done{};
        }
    }
    return refused("http404", notFound);
}

APIResult<Done> FakeTeamState::removePerson(const QString &groupId, const QString &personId)
{
    if (auto missing = lookup(groupId))
        return *missing;
    if (!abilities(roleIn(groupId)).remove)
        return refused("forbidden", forbidden);
    Room &room = m_world->rooms[groupId];
    // Row and seat go together; a seat left behind would still let the person read the room. An id
    // that is not in the group changes nothing and still succeeds.
    room.members.removeIf([&](const TeamMember &member) { return member.id == personId; });
    room.seats.remove(personId);
    return Done{};
}

APIResult<Done> FakeTeamState::leave(const QString &groupId)
{
    if (auto missing = lookup(groupId))
        return *missing;
    // The owner would take the whole group with them.
    if (!abilities(roleIn(groupId)).leave)
        return refused("forbidden", GroupsCopy::ownerCannotLeave);
    // The room stays for whoever is still in it.
    Room &room = m_world->rooms[groupId];
    room.members.removeIf([&](const TeamMember &member) { return member.id == m_meId; });
    room.seats.remove(m_meId);
    // Once the last seat is gone nobody can reach the room, so it and its place in the list are
    // dropped. `room` must not be used after the removal.
    if (room.seats.isEmpty()) {
        m_world->rooms.remove(groupId);
        m_world->order.removeAll(groupId);
    }
    return Done{};
}

APIResult<MessagesPage> FakeTeamState::messages(const QString &groupId, const std::optional<QString> &after,
                                                int limit) const
{
    const auto found = room(groupId);
    if (!found)
        return found.error();
    const qint64 from = after ? cursorNumber(*after) : 0;
    QList<TeamMessage> newer;
    for (const TeamMessage &message : found->log) {
        if (cursorNumber(message.cursor) > from)
            newer.append(message);
    }
    const qsizetype keep = std::max(0, limit);
    MessagesPage page;
    // With a cursor the page holds the oldest newer messages, so repeated calls walk forward
    // without gaps; without one it holds the latest. For cursors 1 to 5 and a limit of 2, no
    // cursor gives 4 and 5, while "2" gives 3 and 4. A negative limit gives an empty page.
    page.messages = after ? newer.first(std::min(keep, newer.size())) : newer.last(std::min(keep, newer.size()));
    // An empty page hands back the caller's own cursor, so the next call goes on from the same
    // place.
    page.cursor = page.messages.isEmpty() ? after : std::optional<QString>(page.messages.last().cursor);
    page.unread = unreadIn(*found);
    return page;
}

APIResult<TeamMessage> FakeTeamState::post(const QString &groupId, const QString &text)
{
    if (auto missing = lookup(groupId))
        return *missing;
    if (text.isEmpty() || Graphemes::count(text) > GroupsCopy::messageLimit)
        return refused("bad-text", QStringLiteral("Write a message of up to 2,000 characters."));
    // The number is taken after the checks, so a refused post leaves no gap in the cursors.
    TeamMessage message = nextMessage();
    message.authorId = m_meId;
    message.authorName = m_meName;
    message.text = text;
    message.date = now();
    m_world->rooms[groupId].log.append(message);
    m_postedTexts.append(text);
    return message;
}

APIResult<Done> FakeTeamState::markRead(const QString &groupId, const QString &cursor)
{
    if (!lookup(groupId)) {
        Seat &seat = m_world->rooms[groupId].seats[m_meId];
        // The position only moves forward: marking "5" after "7" keeps 7, and text that is not a
        // number changes nothing. A group the person cannot see is passed over and still answers
        // with success.
        seat.readTo = std::max(seat.readTo, cursorNumber(cursor));
    }
    return Done{};
}

APIResult<Done> FakeTeamState::report(const QString &groupId, const QString &messageId, ReportReason reason)
{
    if (auto missing = lookup(groupId))
        return *missing;
    m_reports.append(groupId + QLatin1Char(' ') + messageId + QLatin1Char(' ') + reason.rawValue());
    return Done{};
}

APIResult<Done> FakeTeamState::removeMessage(const QString &groupId, const QString &messageId)
{
    if (auto missing = lookup(groupId))
        return *missing;
    const GroupRole role = roleIn(groupId);
    if (role == GroupRole::member || role == GroupRole::guest)
        return refused("forbidden", forbidden);
    for (TeamMessage &message : m_world->rooms[groupId].log) {
        if (message.cursor != messageId)
            continue;
        // A fresh message is filled with just the fields that may stay, so the old text, agent
        // mark and any other content are gone. It keeps its cursor and place in the log, so paging
        // and read positions still fit.
        TeamMessage removed;
        removed.id = message.id;
        removed.cursor = message.cursor;
        removed.authorId = message.authorId;
        removed.authorName = message.authorName;
        removed.date = message.date;
        removed.text = GroupsCopy::removedMessage;
        removed.removed = true;
        message = removed;
        return Done{};
    }
    return refused("gone", QStringLiteral("That message is not there any more."));
}

APIResult<Done> FakeTeamState::block(const QString &personId)
{
    // Blocking the same person twice keeps one entry and the name found the first time.
    for (const BlockedPerson &person : std::as_const(m_blockedList)) {
        if (person.id == personId)
            return Done{};
    }
    QString name = QStringLiteral("Someone");
    // The name comes from the first room, in id order, that both people are in. Rooms the
    // signed-in person cannot see are skipped, and "Someone" stays when no shared room lists the
    // person.
    for (const Room &room : std::as_const(m_world->rooms)) {
        if (!room.seats.contains(m_meId))
            continue;
        const auto member = std::find_if(room.members.cbegin(), room.members.cend(),
                                         [&](const TeamMember &m) { return m.id == personId; });
        if (member != room.members.cend()) {
            name = member->name;
            break;
        }
    }
    m_blockedList.append({personId, name});
    return Done{};
}

APIResult<Done> FakeTeamState::unblock(const QString &personId)
{
    m_blockedList.removeIf([&](const BlockedPerson &person) { return person.id == personId; });
    return Done{};
}

APIResult<QList<BlockedPerson>> FakeTeamState::blocked() const
{
    return m_blockedList;
}

APIResult<Done> FakeTeamState::reportTimeZone(const QString &zoneId)
{
    m_zones.append(zoneId);
    return Done{};
}
