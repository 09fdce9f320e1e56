/*
 * Keeps secrets in a hash guarded by one mutex, with read() sharing the synchronous lookup of
 * peek().
 */
#include "fakes/MemorySecretStore.h"

// Each operation completes before it returns; the coroutines only wrap that.

QCoro::Task<std::optional<QByteArray>> MemorySecretStore::read(QString key)
{
    co_return peek(key);
}

QCoro::Task<bool> MemorySecretStore::write(QString key, QByteArray data)
{
    {
        QMutexLocker lock(&m_lock);
        // Inserting under an existing key replaces its value.
        m_items.insert(key, data);
    }
    co_return true;
}

QCoro::Task<> MemorySecretStore::remove(QString key)
{
    {
        QMutexLocker lock(&m_lock);
        m_items.remove(key);
    }
    co_return;
}

std::optional<QByteArray> MemorySecretStore::peek(const QString &key) const
{
    QMutexLocker lock(&m_lock);
    const auto it = m_items.constFind(key);
    // Only a missing key gives no value; a stored empty array is still returned as present.
    if (it == m_items.cend())
        return std::nullopt;
    return *it;
}

QStringList MemorySecretStore::keys() const
{
    QMutexLocker lock(&m_lock);
    QStringList out = m_items.keys();
    // QHash has no fixed order, so sorting makes the result comparable in tests.
    out.sort();
    return out;
}
