#pragma once
#include "demo/FakeTeamState.h"

#include <QObject>

#include <map>
#include <memory>

class StandinServer;

// The stand-in's team service under "/api/team/", answered with the live
// service's wire shapes and codes. The owner's state holds the sample groups;
// every other seeded person has a state of their own, made on their first
// call, in which they are the signed-in person and belong to no group yet.
// Tests reach the states through StandinTeam::of(server).
class StandinTeam : public QObject
{
    Q_OBJECT
public:
    // The owner as the seed names them (account.json), for tests.
    static inline const QString meId = QStringLiteral("p-adalovelace1");
    static inline const QString meName = QStringLiteral("Ada Lovelace");

    explicit StandinTeam(StandinServer &server);
    ~StandinTeam() override;

    // The owner's state.
    FakeTeamState &state() { return m_state; }
    // The state of the person a request is served for.
    FakeTeamState &stateFor(const QString &personId);
    static StandinTeam *of(StandinServer &server);

private:
    StandinServer &m_server;
    FakeTeamState m_state;
    std::map<QString, std::unique_ptr<FakeTeamState>> m_others;
};
