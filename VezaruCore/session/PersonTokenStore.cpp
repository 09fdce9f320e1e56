/*
 * Keeps one token as UTF-8 text under a single key of a secret store. The members pass the store
 * pointer and the token by value to free coroutines, whose frames own them, so a pending operation
 * depends on neither this object nor the caller's string.
 */
#include "session/PersonTokenStore.h"
#include "base/Utf8.h"

namespace {

QCoro::Task<std::optional<QString>> loadToken(SecretStorePtr store)
{
    const auto bytes = co_await store->read(PersonTokenStore::key);
    if (!bytes)
        co_return std::nullopt;
    co_return strictUtf8(*bytes);
}

QCoro::Task<bool> saveToken(SecretStorePtr store, QString token)
{
    co_return co_await store->write(PersonTokenStore::key, token.toUtf8());
}

QCoro::Task<> setToken(SecretStorePtr store, std::optional<QString> token)
{
    if (token)
        co_await store->write(PersonTokenStore::key, token->toUtf8());
    else
        co_await store->remove(PersonTokenStore::key);
}

} // namespace

QCoro::Task<std::optional<QString>> PersonTokenStore::load() const
{
    return loadToken(m_store);
}

QCoro::Task<bool> PersonTokenStore::save(const QString &token) const
{
    return saveToken(m_store, token);
}

QCoro::Task<> PersonTokenStore::set(const std::optional<QString> &token) const
{
    return setToken(m_store, token);
}
