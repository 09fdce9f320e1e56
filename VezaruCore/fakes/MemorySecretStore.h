#pragma once
#include "session/SecretStore.h"

#include <QHash>
#include <QMutex>

// The in-memory twin of the keychain store, for tests. Safe from any thread.
class MemorySecretStore : public SecretStore
{
public:
    MemorySecretStore() = default;

    QCoro::Task<std::optional<QByteArray>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QByteArray data) override;
    QCoro::Task<> remove(QString key) override;

    // Synchronous views for tests.
    std::optional<QByteArray> peek(const QString &key) const;
    QStringList keys() const;

private:
    mutable QMutex m_lock;
    QHash<QString, QByteArray> m_items;
};
