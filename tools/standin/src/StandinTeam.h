#pragma once
#include "demo/FakeTeamState.h"

#include <QObject>

#include <map>
#include <memory>

class StandinServer;

// The stand-in's team service under "/api/team/", answered with the live
// service's wire shapes and codes. Every seeded person sees one shared world
// of rooms through a state of their own (made on their first call), as the
// signed-in person there: the owner's seat is in the sample groups, and Ada
// and Ben share Saturday Runners. Tests reach the states through
// StandinTeam::of(server).
class StandinTeam : public QObject
{
    Q_OBJECT
public:
    // The owner as the seed names them (account.json), for tests.
    static inline const QString meId = QStringLiteral("p-adalovelace1");
    static inline const QString meName = QStringLiteral("Ada Lovelace");
    // The group Ada and Ben share, and Ben.
    static inline const QString runnersId = QStringLiteral("g-satrunners04");
    static inline const QString benId = QStringLiteral("p-benokafor001");

    explicit StandinTeam(StandinServer &server);
    ~StandinTeam() override;

    // The owner's state.
    FakeTeamState &state() { return m_state; }
    // The state of the person a request is served for.
    FakeTeamState &stateFor(const QString &personId);
    static StandinTeam *of(StandinServer &server);
    // A deleted person leaves every room; the others see them gone.
    void forget(const QString &personId);

private:
    void seedShared();

    StandinServer &m_server;
    FakeTeamState m_state;
    std::map<QString, std::unique_ptr<FakeTeamState>> m_others;
};
