#pragma once
#include "demo/FakeTeamState.h"

#include <QObject>

class StandinServer;

// The stand-in's team service under "/api/team/": one in-memory state with
// the sample groups, answered with the live service's wire shapes and codes.
// Tests reach the state through StandinTeam::of(server).
class StandinTeam : public QObject
{
    Q_OBJECT
public:
    static inline const QString meId = QStringLiteral("p-adalovelace1");
    static inline const QString meName = QStringLiteral("Ada Lovelace");

    explicit StandinTeam(StandinServer &server);

    FakeTeamState &state() { return m_state; }
    static StandinTeam *of(StandinServer &server);

private:
    FakeTeamState m_state;
};
