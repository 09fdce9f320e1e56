#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// A flat map from short versioned keys ("session.v1") to small secret byte
// strings. Failures never raise: a read gives none, a write gives false, a
// delete gives nothing. Every operation is awaitable; implementations finish
// them in the order they were asked for.
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    virtual QCoro::Task<std::optional<QByteArray>> read(QString key) = 0;
    // True when the bytes are stored under the key, replacing any earlier value.
    virtual QCoro::Task<bool> write(QString key, QByteArray data) = 0;
    // Deleting a key without an entry is no error.
    virtual QCoro::Task<> remove(QString key) = 0;
};

using SecretStorePtr = std::shared_ptr<SecretStore>;
