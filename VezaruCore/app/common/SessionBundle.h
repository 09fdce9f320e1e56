#pragma once
#include "app/common/DashStores.h"
#include "base/ClientClock.h"
#include "base/Way.h"

#include <QString>

class APIClient;
class Clock;
class QSettings;

// What every area is handed for one signed-in session: the session's client
// and stores, the clocks, the defaults, and the root's lock gate, toast and
// tap guard. The rest an area asks of the root is its own `Ways`, given at
// construction. The root builds the bundle when a session is wired and takes
// it back at sign-out; the pointers are good until then.
struct SessionBundle
{
    // What every operation the lock refuses says.
    static inline const QString lockedText = QStringLiteral("Unlock Vezaru first.");

    APIClient *api = nullptr;
    // This installation's id in the session: the person's own rows carry it,
    // and what is kept on this computer for the session is kept under it.
    QString client;
    Clock *time = nullptr;
    QSettings *defaults = nullptr; // none where nothing is kept on this computer

    // The session's stores; an area that reads none of one may be handed none.
    ApprovalsStore *approvals = nullptr;
    GoalsStore *goals = nullptr;
    EventsStore *events = nullptr;
    ThreadStore *thread = nullptr;
    DevicesStore *devices = nullptr;
    RoleStore *role = nullptr;
    // The home payload, read on every platform: the faces switch waits for it.
    HomeStore *home = nullptr;
    // Whether this platform offers the home at all; where it does not, the
    // home's lists, cards and goals read no payload.
    bool homePlatform = false;
    HomeStore *homeIfOffered() const { return homePlatform ? home : nullptr; }

    // The person's clock: the session's zone, else the calendar's, else this computer's.
    Way<ClientClock()> clock;
    // The lock gate: true while the window is locked and nothing may be decided or sent.
    Way<bool()> locked;
    // The toast sink.
    Way<void(const QString &text)> toast;
    // The tap guard: whether a tap may act now (a held one leaves "One moment"
    // beside its control).
    Way<bool(const QString &verb, const QString &key)> allowTap;
};
