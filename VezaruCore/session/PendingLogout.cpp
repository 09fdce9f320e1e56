/*
 * Converts the list of unsent logouts to and from JSON and trims it to its limits. Encoding and
 * decoding keep the order and do not trim; only newest() does, and it relies on the oldest entry
 * being first.
 */
#include "session/PendingLogout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

QByteArray PendingLogout::encodeList(const QList<PendingLogout> &list)
{
    QJsonArray array;
    for (const PendingLogout &entry : list)
        array.append(QJsonObject{{QStringLiteral("token"), entry.token}, {QStringLiteral("baseURL"), entry.baseURL}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QList<PendingLogout> PendingLogout::decodeList(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QList<PendingLogout> list;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        const QJsonValue token = object.value(QStringLiteral("token"));
        const QJsonValue baseURL = object.value(QStringLiteral("baseURL"));
        // toObject() gives an empty object for any other value, so a wrong element ends here
        // without harm to the lookups above.
        if (!value.isObject() || !token.isString() || !baseURL.isString())
            return {};
        list.append({token.toString(), baseURL.toString()});
    }
    return list;
}

QList<PendingLogout> PendingLogout::newest(QList<PendingLogout> list)
{
    // A token listed twice keeps its later entry; then the newest five stay.
    QSet<QString> seen;
    QList<PendingLogout> unique;
    // Walking from the newest end lets the later entry win, and prepending restores the order:
    // tokens A, B, A become B, A, with the last A's server.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (seen.contains(it->token))
            continue;
        seen.insert(it->token);
        unique.prepend(*it);
    }
    // With seven entries, mid(2) drops the two oldest.
    if (unique.size() > maxEntries)
        unique = unique.mid(unique.size() - maxEntries);
    return unique;
}
