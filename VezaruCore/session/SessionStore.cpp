/*
 * Loads, saves and clears the session and keeps the logout list, with each method passing copies
 * to a free coroutine. List operations take the shared lock first and then go through readList and
 * writeList, which take no lock themselves and rely on the caller's turn. Session operations run
 * without the lock.
 */
#include "session/SessionStore.h"
#include "session/NativePendingStore.h"
#include "session/PersonTokenStore.h"

// The coroutines are free functions over copies, so a store value that goes
// away while the keychain works leaves nothing dangling.
namespace {

QCoro::Task<std::optional<Session>> loadSession(SecretStorePtr store)
{
    const auto bytes = co_await store->read(SessionStore::key);
    if (!bytes)
        co_return std::nullopt;
    co_return Session::decoded(*bytes);
}

QCoro::Task<bool> saveSession(SecretStorePtr store, Session session)
{
    co_return co_await store->write(SessionStore::key, session.encoded());
}

// The removals run one after another, the session first. The pending logout entry is left out so
// that queued logouts can still be sent after the local sign-out.
QCoro::Task<> clearSignIn(SecretStorePtr store)
{
    co_await store->remove(SessionStore::key);
    co_await store->remove(PersonTokenStore::key);
    co_await store->remove(NativePendingStore::key);
}

QCoro::Task<QList<PendingLogout>> readList(SecretStorePtr store)
{
    const auto bytes = co_await store->read(SessionStore::pendingKey);
    co_return bytes ? PendingLogout::decodeList(*bytes) : QList<PendingLogout>{};
}

QCoro::Task<> writeList(SecretStorePtr store, QList<PendingLogout> list)
{
    if (list.isEmpty())
        co_await store->remove(SessionStore::pendingKey);
    else
        co_await store->write(SessionStore::pendingKey, PendingLogout::encodeList(list));
}

QCoro::Task<QList<PendingLogout>> readListInTurn(SecretStorePtr store, AsyncLock lock)
{
    // `turn` is never read, but it must stay a named local: it holds the lock until the coroutine
    // ends.
    const auto turn = co_await lock.acquire();
    co_return co_await readList(store);
}

// Replaces the list without looking at the stored one. A change that builds on an earlier read
// belongs in changeList, or entries added in between are lost.
QCoro::Task<> writeListInTurn(SecretStorePtr store, AsyncLock lock, QList<PendingLogout> list)
{
    const auto turn = co_await lock.acquire();
    co_await writeList(store, PendingLogout::newest(list));
}

QCoro::Task<> changeList(SecretStorePtr store, AsyncLock lock, SessionStore::ListChange change)
{
    // One turn spans the read, the change and the write. If it ended in between, two additions
    // could both start from [A], and the later write would drop the other's entry.
    const auto turn = co_await lock.acquire();
    const QList<PendingLogout> current = co_await readList(store);
    co_await writeList(store, PendingLogout::newest(change(current)));
}

} // namespace

SessionStore::SessionStore(SecretStorePtr store) : m_store(std::move(store))
{ }

QCoro::Task<std::optional<Session>> SessionStore::load() const
{
    return loadSession(m_store);
}

QCoro::Task<bool> SessionStore::save(const Session &session) const
{
    return saveSession(m_store, session);
}

QCoro::Task<> SessionStore::clear() const
{
    return clearSignIn(m_store);
}

QCoro::Task<QList<PendingLogout>> SessionStore::pendingLogouts() const
{
    return readListInTurn(m_store, m_pendingLock);
}

QCoro::Task<> SessionStore::addPendingLogout(const QString &token, const QString &baseURL) const
{
    // Captured by value, because the change runs only after the lock and the read, when the
    // caller's strings may be gone.
    return changeList(m_store, m_pendingLock, [token, baseURL](const QList<PendingLogout> &current) {
        QList<PendingLogout> list;
        for (const PendingLogout &entry : current) {
            if (entry.token != token)
                list.append(entry);
        }
        // The end of the list is the newest place: adding A to [A, B, C] gives [B, C, A].
        list.append({token, baseURL});
        return list;
    });
}

QCoro::Task<> SessionStore::savePendingLogouts(const QList<PendingLogout> &list) const
{
    return writeListInTurn(m_store, m_pendingLock, list);
}

QCoro::Task<> SessionStore::changePendingLogouts(ListChange change) const
{
    return changeList(m_store, m_pendingLock, std::move(change));
}
