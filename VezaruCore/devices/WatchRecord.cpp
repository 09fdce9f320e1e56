/*
 * Keeps a watch session as compact JSON in the secret store and reads it back. The static helpers
 * derive the storage key from a URL, and the store object then loads, saves and removes the record
 * under the one key it was given. Decoding is strict: a missing or mistyped part gives no record
 * at all, so a caller never receives a half-filled one.
 */
#include "devices/WatchRecord.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

QString WatchRecord::key(const std::optional<QString> &suffix)
{
    // An empty suffix counts as none, so no key ends in a bare dot.
    if (!suffix || suffix->isEmpty())
        return QString::fromLatin1(legacyKey);
    return QStringLiteral("watch-session.v2.") + *suffix;
}

std::optional<QString> WatchRecord::suffix(const std::optional<QUrl> &url)
{
    if (!url)
        return std::nullopt;
    const QString path = url->isLocalFile() ? url->toLocalFile() : url->path();
    // cleanPath() drops a trailing slash, so the last section is a real name: "/a/My App-2/" gives
    // "My App-2", and the filter below keeps "MyApp-2".
    const QString last = QDir::cleanPath(path).section(u'/', -1);
    QString kept;
    for (QChar c : last) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-')
            kept += c;
        if (kept.size() == 64)
            break;
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

QByteArray WatchRecord::encoded() const
{
    // The session is parsed back from its own encoding so that it nests as an object rather than
    // as quoted text. The time keeps its milliseconds as a fraction: 1700000000500 ms becomes
    // 1700000000.5.
    const QJsonObject object{
        {QStringLiteral("session"), QJsonDocument::fromJson(session.encoded()).object()},
        {QStringLiteral("contextId"), contextId},
        {QStringLiteral("mintedAt"), double(mintedAt.toMSecsSinceEpoch()) / 1000.0},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<WatchRecord> WatchRecord::decoded(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue session = object.value(QLatin1String("session"));
    const QJsonValue contextId = object.value(QLatin1String("contextId"));
    const QJsonValue mintedAt = object.value(QLatin1String("mintedAt"));
    // The bound keeps the later multiplication by 1000 within 1e17, which fits the 64-bit result
    // of llround.
    if (!session.isObject() || !contextId.isString() || !mintedAt.isDouble() || !std::isfinite(mintedAt.toDouble())
        || std::abs(mintedAt.toDouble()) > 1e14)
        return std::nullopt;
    // The nested object goes back through the session's own decoder, so its rules apply here as
    // well.
    const auto decodedSession = Session::decoded(QJsonDocument(session.toObject()).toJson(QJsonDocument::Compact));
    if (!decodedSession)
        return std::nullopt;
    return WatchRecord{*decodedSession, contextId.toString(),
                       QDateTime::fromMSecsSinceEpoch(std::llround(mintedAt.toDouble() * 1000.0), QTimeZone::utc())};
}

WatchRecordStore::WatchRecordStore(SecretStorePtr secrets, QString key)
    : m_secrets(std::move(secrets)), m_key(std::move(key))
{ }

// Each call holds its own reference to the secret store, so a store object
// dropped while a keychain job runs leaves nothing dangling.
QCoro::Task<std::optional<WatchRecord>> WatchRecordStore::load()
{
    const SecretStorePtr secrets = m_secrets;
    const auto bytes = co_await secrets->read(m_key);
    if (!bytes)
        co_return std::nullopt;
    // After the wait just the fetched bytes are used. A member read at this point would be unsafe
    // if the store object had been dropped meanwhile.
    co_return WatchRecord::decoded(*bytes);
}

// The record is taken by value, so the coroutine owns its copy for as long as it runs.
QCoro::Task<bool> WatchRecordStore::save(WatchRecord record)
{
    const SecretStorePtr secrets = m_secrets;
    co_return co_await secrets->write(m_key, record.encoded());
}

QCoro::Task<> WatchRecordStore::remove()
{
    const SecretStorePtr secrets = m_secrets;
    co_await secrets->remove(m_key);
}
