/*
 * Loads, saves and clears the one pending sign-in record, stored as bytes under a fixed key. The
 * coroutines hold their own reference to the store, so it outlives a NativePendingStore dropped
 * during a call.
 */
#include "session/NativePendingStore.h"

namespace {

QCoro::Task<std::optional<NativeSignIn::Pending>> loadPending(SecretStorePtr store)
{
    const auto bytes = co_await store->read(NativePendingStore::key);
    if (!bytes)
        co_return std::nullopt;
    co_return NativeSignIn::Pending::decoded(*bytes);
}

QCoro::Task<> savePending(SecretStorePtr store, NativeSignIn::Pending pending)
{
    co_await store->write(NativePendingStore::key, pending.encoded());
}

QCoro::Task<> clearPending(SecretStorePtr store)
{
    co_await store->remove(NativePendingStore::key);
}

} // namespace

QCoro::Task<std::optional<NativeSignIn::Pending>> NativePendingStore::load() const
{
    return loadPending(m_store);
}

// The record is copied into the coroutine, so the caller's need not outlive the wait.
QCoro::Task<> NativePendingStore::save(const NativeSignIn::Pending &pending) const
{
    return savePending(m_store, pending);
}

QCoro::Task<> NativePendingStore::clear() const
{
    return clearPending(m_store);
}
