#pragma once
#include "session/SecretStore.h"
#include "session/Session.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

// The watch session the phone handed over: kept so the phone can send it
// again, notice the watch was signed out elsewhere, or sign it out. Stored
// whole as {"session", "contextId", "mintedAt"} (mintedAt in seconds since
// 1970); every key is required.
struct WatchRecord
{
    Session session; // the watch's own device id and token
    QString contextId;
    QDateTime mintedAt;

    static constexpr char legacyKey[] = "watch-session.v1";

    // "watch-session.v2." + suffix, or the legacy key without a suffix.
    static QString key(const std::optional<QString> &suffix);
    // ASCII letters, digits and hyphens of the URL's last path component, at
    // most 64; none when nothing is left.
    static std::optional<QString> suffix(const std::optional<QUrl> &url);

    QByteArray encoded() const;
    static std::optional<WatchRecord> decoded(const QByteArray &bytes);

    bool operator==(const WatchRecord &) const = default;
};

// The one watch record of a host, under its key in the secret store.
class WatchRecordStore
{
public:
    WatchRecordStore(SecretStorePtr secrets, QString key);

    const QString &key() const { return m_key; }
    // None when nothing is stored or what is stored does not read.
    QCoro::Task<std::optional<WatchRecord>> load();
    QCoro::Task<bool> save(WatchRecord record);
    QCoro::Task<> remove();

private:
    SecretStorePtr m_secrets;
    QString m_key;
};
