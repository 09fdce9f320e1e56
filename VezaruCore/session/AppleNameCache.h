#pragma once
#include "session/SecretStore.h"

// Sign in with Apple gives the person's name only on the first authorisation.
// This keeps it, per Apple user, until a sign-in of that user has succeeded, so a
// retry whose authorisation carries no name still sends it. Keys hold a hash of
// the user identifier, never the identifier itself.
class AppleNameCache
{
public:
    static constexpr int maxLength = 80;

    explicit AppleNameCache(SecretStorePtr store) : m_store(std::move(store)) { }

    // "apple.name." + the first 24 hex digits of SHA-256 of the prefixed user id.
    static QString key(const QString &user);

    // Keeps the trimmed name (first 80 characters); an empty name or user keeps nothing.
    QCoro::Task<> save(const QString &name, const QString &user) const;
    // The given name trimmed when it has one, else the kept name, else empty.
    QCoro::Task<QString> name(const QString &given, const QString &user) const;
    QCoro::Task<> remove(const QString &user) const;

private:
    SecretStorePtr m_store;
};
