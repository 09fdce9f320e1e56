#pragma once
#include "session/SecretStore.h"

// The person token (not a seat's) between launches: seat provisioning and
// account deletion ask with it. The entry holds the token's UTF-8 bytes.
class PersonTokenStore
{
public:
    static inline const QString key = QStringLiteral("person.v1");

    explicit PersonTokenStore(SecretStorePtr store) : m_store(std::move(store)) { }

    // None when absent, unreadable or not UTF-8.
    QCoro::Task<std::optional<QString>> load() const;
    QCoro::Task<bool> save(const QString &token) const;
    // None deletes the entry; a value is saved and the result dropped.
    QCoro::Task<> set(const std::optional<QString> &token) const;

private:
    SecretStorePtr m_store;
};
