#pragma once
#include "base/AsyncLock.h"
#include "session/PendingLogout.h"
#include "session/SecretStore.h"
#include "session/Session.h"

#include <functional>

// The session entry and the list of server logouts still to send, over a
// secret store. Copies share one lock that keeps changes of the logout list
// from overwriting each other; build one and hand out copies.
class SessionStore
{
public:
    static inline const QString key = QStringLiteral("session.v1");
    static inline const QString pendingKey = QStringLiteral("pending-logout.v1");

    explicit SessionStore(SecretStorePtr store);

    SecretStorePtr store() const { return m_store; }

    // None when there is no entry or it does not decode (it then stays until replaced).
    QCoro::Task<std::optional<Session>> load() const;
    QCoro::Task<bool> save(const Session &session) const;
    // Local sign-out: forgets the session and every sign-in secret that came
    // with it (person token, pending browser sign-in). Pending logouts stay.
    QCoro::Task<> clear() const;

    QCoro::Task<QList<PendingLogout>> pendingLogouts() const;
    // Moves a listed token to the end with the new base URL; keeps the newest five.
    QCoro::Task<> addPendingLogout(const QString &token, const QString &baseURL) const;
    // An empty list deletes the entry.
    QCoro::Task<> savePendingLogouts(const QList<PendingLogout> &list) const;
    // Reads, changes and writes the list as one step against other changes.
    using ListChange = std::function<QList<PendingLogout>(const QList<PendingLogout> &)>;
    QCoro::Task<> changePendingLogouts(ListChange change) const;

private:
    SecretStorePtr m_store;
    AsyncLock m_pendingLock;
};
