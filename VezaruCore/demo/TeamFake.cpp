// The demo team service: log, delay, scripted failure, then the act of the
// in-memory state. Helper and task calls are in TeamFakeAgents.cpp.
#include "demo/TeamFake.h"

#include "base/Clock.h"
#include "demo/TeamFakeRun.h"

FakeTeamAPI::FakeTeamAPI(QString meId, QString meName, bool seeded, Clock *clock)
{
    // A null clock means the system clock.
    Clock *time = clock ? clock : Clock::system();
    // The values follow the field order of Core: state, empty log, no scripted failures, zero
    // delay, clock. The state's time source holds the clock through a QPointer, which turns null
    // when the clock is destroyed; from then on it reads the current UTC time instead of a
    // dangling pointer.
    m_core = std::make_shared<Core>(Core{
        FakeTeamState(std::move(meId), std::move(meName), seeded,
                      [time = QPointer<Clock>(time)] { return time ? time->now() : QDateTime::currentDateTimeUtc(); }),
        {},
        {},
        0,
        time});
}

// Takes the oldest failure queued under exactly this name and removes it, so each one is used
// once. After two failures queued for "post", the first two takes return them in order and the
// third returns nothing. A drained queue stays in the hash as an empty list, hence the second
// check.
std::optional<APIError> FakeTeamAPI::Core::takeFailure(const QString &call)
{
    const auto queue = failures.find(call);
    if (queue == failures.end() || queue->isEmpty())
        return std::nullopt;
    return queue->takeFirst();
}

// The name must be the first word of the log line, which often differs from the method: "create"
// for createGroup, "group" for page, "role" for setRole, "tz" for reportTimeZone. A failure under
// a name that no call uses just stays queued.
void FakeTeamAPI::fail(const QString &call, const APIError &error)
{
    m_core->failures[call].append(error);
}

namespace {
// Empty parts still get their separator, so an empty last part leaves a trailing space in the log
// line.
QString spaced(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char(' '));
}
} // namespace

QCoro::Task<APIResult<QList<TeamGroup>>> FakeTeamAPI::groups()
{
    return TeamFakeRun::run<QList<TeamGroup>>(m_core, QStringLiteral("groups"),
                                              [](FakeTeamState &s) { return s.groups(); });
}

QCoro::Task<APIResult<std::optional<TeamGroup>>> FakeTeamAPI::createGroup(QString name, QString description)
{
    // The act may run after this function has returned, so the lambda copies its arguments. It
    // names no member, so [=] doesn't capture `this`, and a dropped service leaves nothing
    // dangling; the same holds for the calls below. TeamFakeRun::some fits the answer to the
    // optional return type.
    return TeamFakeRun::run<std::optional<TeamGroup>>(m_core, QStringLiteral("create"), [=](FakeTeamState &s) {
        return TeamFakeRun::some(s.createGroup(name, description));
    });
}

QCoro::Task<APIResult<GroupPage>> FakeTeamAPI::page(QString groupId)
{
    return TeamFakeRun::run<GroupPage>(m_core, QStringLiteral("group ") + groupId,
                                       [=](FakeTeamState &s) { return s.page(groupId); });
}

QCoro::Task<APIResult<InviteResult>> FakeTeamAPI::invite(QString groupId, QString name, QString email, GroupRole role)
{
    // Name and role reach the state but are left out of the log line.
    return TeamFakeRun::run<InviteResult>(m_core, spaced({QStringLiteral("invite"), groupId, email}),
                                          [=](FakeTeamState &s) { return s.invite(groupId, name, email, role); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::setRole(QString groupId, QString personId, GroupRole role)
{
    return TeamFakeRun::run<Done>(m_core, spaced({QStringLiteral("role"), groupId, personId, role.rawValue()}),
                                  [=](FakeTeamState &s) { return s.setRole(groupId, personId, role); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::removePerson(QString groupId, QString personId)
{
    return TeamFakeRun::run<Done>(m_core, spaced({QStringLiteral("remove"), groupId, personId}),
                                  [=](FakeTeamState &s) { return s.removePerson(groupId, personId); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::leave(QString groupId)
{
    return TeamFakeRun::run<Done>(m_core, QStringLiteral("leave ") + groupId,
                                  [=](FakeTeamState &s) { return s.leave(groupId); });
}

QCoro::Task<APIResult<MessagesPage>> FakeTeamAPI::messages(QString groupId, int limit, std::optional<QString> after)
{
    // A missing cursor is logged as "-", for example "messages g-advisorytb02 after=-". The limit
    // isn't logged.
    const QString line
        = QStringLiteral("messages ") + groupId + QStringLiteral(" after=") + after.value_or(QStringLiteral("-"));
    // The state takes the cursor before the limit, the reverse of this method's own order.
    return TeamFakeRun::run<MessagesPage>(m_core, line,
                                          [=](FakeTeamState &s) { return s.messages(groupId, after, limit); });
}

QCoro::Task<APIResult<std::optional<TeamMessage>>> FakeTeamAPI::post(QString groupId, QString text)
{
    // The log line names only the group; the texts are read through postedTexts().
    return TeamFakeRun::run<std::optional<TeamMessage>>(
        m_core, QStringLiteral("post ") + groupId,
        [=](FakeTeamState &s) { return TeamFakeRun::some(s.post(groupId, text)); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::markRead(QString groupId, QString cursor)
{
    return TeamFakeRun::run<Done>(m_core, spaced({QStringLiteral("read"), groupId, cursor}),
                                  [=](FakeTeamState &s) { return s.markRead(groupId, cursor); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::report(QString groupId, QString messageId, ReportReason reason)
{
    return TeamFakeRun::run<Done>(m_core, spaced({QStringLiteral("report"), groupId, messageId, reason.rawValue()}),
                                  [=](FakeTeamState &s) { return s.report(groupId, messageId, reason); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::removeMessage(QString groupId, QString messageId)
{
    // Has its own call name, so a failure scripted for "remove" hits removePerson and not this
    // call.
    return TeamFakeRun::run<Done>(m_core, spaced({QStringLiteral("removeMessage"), groupId, messageId}),
                                  [=](FakeTeamState &s) { return s.removeMessage(groupId, messageId); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::block(QString personId)
{
    // Carries no group id: a block is made against the person, not within one group.
    return TeamFakeRun::run<Done>(m_core, QStringLiteral("block ") + personId,
                                  [=](FakeTeamState &s) { return s.block(personId); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::unblock(QString personId)
{
    return TeamFakeRun::run<Done>(m_core, QStringLiteral("unblock ") + personId,
                                  [=](FakeTeamState &s) { return s.unblock(personId); });
}

QCoro::Task<APIResult<QList<BlockedPerson>>> FakeTeamAPI::blocked()
{
    return TeamFakeRun::run<QList<BlockedPerson>>(m_core, QStringLiteral("blocked"),
                                                  [](FakeTeamState &s) { return s.blocked(); });
}

QCoro::Task<APIResult<Done>> FakeTeamAPI::reportTimeZone(QString zoneId)
{
    return TeamFakeRun::run<Done>(m_core, QStringLiteral("tz ") + zoneId,
                                  [=](FakeTeamState &s) { return s.reportTimeZone(zoneId); });
}
