/*
 * Keeps a name in the secret store under a key derived from the user identifier, and picks which
 * name a sign-in should send. The public methods only forward to free coroutines that take the
 * store pointer and strings by value, so a pending task depends neither on the cache object nor on
 * the caller's strings.
 */
#include "session/AppleNameCache.h"
#include "base/Graphemes.h"
#include "base/Hashing.h"
#include "base/Utf8.h"

namespace {

QCoro::Task<> saveName(SecretStorePtr store, QString name, QString user)
{
    const QString trimmed = name.trimmed();
    // A blank name returns before the write, so a retry without a name does not overwrite the one
    // kept earlier.
    if (user.isEmpty() || trimmed.isEmpty())
        co_return;
    co_await store->write(AppleNameCache::key(user), Graphemes::left(trimmed, AppleNameCache::maxLength).toUtf8());
}

QCoro::Task<QString> chooseName(SecretStorePtr store, QString given, QString user)
{
    const QString trimmed = given.trimmed();
    if (!trimmed.isEmpty())
        co_return trimmed;
    if (user.isEmpty())
        co_return QString();
    const auto bytes = co_await store->read(AppleNameCache::key(user));
    if (!bytes)
        co_return QString();
    // Stored bytes that are not valid UTF-8 count as no name.
    co_return strictUtf8(*bytes).value_or(QString());
}

QCoro::Task<> removeName(SecretStorePtr store, QString user)
{
    if (!user.isEmpty())
        co_await store->remove(AppleNameCache::key(user));
}

} // namespace

QString AppleNameCache::key(const QString &user)
{
    return QStringLiteral("apple.name.") + sha256Hex(QStringLiteral("vezaru-apple-user:") + user).left(24);
}

QCoro::Task<> AppleNameCache::save(const QString &name, const QString &user) const
{
    return saveName(m_store, name, user);
}

QCoro::Task<QString> AppleNameCache::name(const QString &given, const QString &user) const
{
    return chooseName(m_store, given, user);
}

QCoro::Task<> AppleNameCache::remove(const QString &user) const
{
    return removeName(m_store, user);
}
