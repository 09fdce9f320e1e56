#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// A server logout still to send: the seat token and the server that issued it.
struct PendingLogout
{
    QString token;
    QString baseURL;

    bool operator==(const PendingLogout &) const = default;

    // The whole list is stored as one JSON array, oldest first.
    static QByteArray encodeList(const QList<PendingLogout> &list);
    // Empty for bytes that are not such an array (any bad element spoils it all).
    static QList<PendingLogout> decodeList(const QByteArray &bytes);
    // The list's rules: no two entries with one token, at most the newest five.
    static constexpr int maxEntries = 5;
    static QList<PendingLogout> newest(QList<PendingLogout> list);
};
