// The stand-in's team states: one world of rooms, seen by each seeded person
// from their own seat.
#include "StandinTeam.h"

#include "StandinServer.h"
#include "base/Clock.h"

#include <QPointer>

namespace {
FakeTeamState::Now clockOf(StandinServer &server)
{
    return [clock = QPointer<Clock>(server.state().clock())] {
        return clock ? clock->now() : QDateTime::currentDateTimeUtc();
    };
}
} // namespace

StandinTeam::StandinTeam(StandinServer &server)
    : QObject(&server), m_server(server),
      m_state(server.state().owner().personId, server.state().owner().name, true, clockOf(server))
{
    // An invitation to a seeded person's address seats that person.
    m_state.world()->known = [state = &server.state()](const QString &email) -> std::optional<TeamMember> {
        const StandinAccount *account = state->accountByEmail(email);
        if (!account)
            return std::nullopt;
        return TeamMember{account->personId, account->name, GroupRole::member, account->email};
    };
    seedShared();
}

StandinTeam::~StandinTeam() = default;

// Saturday Runners, which Ada runs and Ben helps manage: a chat and tasks
// each of them hands the other, so both seats see the same room.
void StandinTeam::seedShared()
{
    const StandinAccount *ben = m_server.state().accountOf(benId);
    if (!ben)
        return;
    FakeTeamState &ada = m_state;
    FakeTeamState &his = stateFor(benId);
    const StandinAccount &owner = m_server.state().owner();
    ada.addRoom(runnersId, QStringLiteral("Saturday Runners"), QStringLiteral("Long runs on Saturday mornings."),
                GroupRole::owner,
                QList<TeamMember>{{owner.personId, owner.name, GroupRole::owner, owner.email}});
    ada.seat(runnersId, {ben->personId, ben->name, GroupRole::manager, ben->email});
    const QString goal = QStringLiteral("gl-runners0001");
    const QDateTime start = ada.now();
    ada.addGoal(runnersId, goal, QStringLiteral("Run the 10 km together"), FakeTeamState::dayFromToday(40, start));

    ada.addMessage(runnersId, owner.personId, owner.name,
                   QStringLiteral("Route for Saturday: the river loop, 8 km. Meet at the bridge at 8."),
                   start.addSecs(-26 * 3600));
    ada.addMessage(runnersId, ben->personId, ben->name,
                   QStringLiteral("Count me in. I'll bring water for the halfway stop."), start.addSecs(-25 * 3600));

    // Each hands the other one task, written down as theirs.
    ada.addTask(runnersId, goal, QStringLiteral("Map a 10 km route"), ben->personId,
                FakeTeamState::dayFromToday(6, start), GroupTaskState::open);
    his.addTask(runnersId, goal, QStringLiteral("Book the track for the time trial"), owner.personId,
                FakeTeamState::dayFromToday(12, start), GroupTaskState::accepted);
}

FakeTeamState &StandinTeam::stateFor(const QString &personId)
{
    const StandinAccount *account = m_server.state().accountOf(personId);
    if (!account || personId == m_server.state().owner().personId)
        return m_state;
    auto &held = m_others[personId];
    if (!held)
        held = std::make_unique<FakeTeamState>(m_state.world(), personId, account->name, clockOf(m_server));
    return *held;
}

void StandinTeam::forget(const QString &personId)
{
    if (!m_server.state().accountOf(personId))
        return;
    stateFor(personId).leaveEverywhere();
    m_others.erase(personId);
}

StandinTeam *StandinTeam::of(StandinServer &server)
{
    return server.findChild<StandinTeam *>(QString(), Qt::FindDirectChildrenOnly);
}
