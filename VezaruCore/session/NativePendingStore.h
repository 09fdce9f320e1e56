#pragma once
#include "session/NativeSignIn.h"
#include "session/SecretStore.h"

// The pending browser sign-in, kept so a callback that arrives after a restart
// still completes.
class NativePendingStore
{
public:
    static inline const QString key = QStringLiteral("native-signin.v1");

    explicit NativePendingStore(SecretStorePtr store) : m_store(std::move(store)) { }

    // None when absent or not a whole record.
    QCoro::Task<std::optional<NativeSignIn::Pending>> load() const;
    // Replaces any earlier record; a failed write is not reported.
    QCoro::Task<> save(const NativeSignIn::Pending &pending) const;
    QCoro::Task<> clear() const;

private:
    SecretStorePtr m_store;
};
