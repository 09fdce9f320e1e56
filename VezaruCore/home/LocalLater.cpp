/*
 * Remembers which items were put off today and moves them to the end of the list. putLast records
 * a key under the current day, save and load carry the ledger through the settings as compact
 * JSON, and arrange applies it to a list of items. The stored day guards both uses: putLast clears
 * an older order, and arrange ignores it.
 */
#include "home/LocalLater.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

QString LocalLater::settingsKey(const QString &scope)
{
    return QStringLiteral("vezaru.later.") + scope;
}

LocalLater LocalLater::load(QSettings &defaults, const QString &scope)
{
    const QByteArray bytes = defaults.value(settingsKey(scope)).toByteArray();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // A key never saved yields empty bytes, which don't parse, so a first run ends here with a new
    // ledger.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    const QJsonObject object = doc.object();
    const QJsonValue day = object.value(QStringLiteral("day"));
    const QJsonValue order = object.value(QStringLiteral("order"));
    if (!day.isString() || !order.isArray())
        return {};
    LocalLater later;
    later.day = day.toString();
    for (const QJsonValue &key : order.toArray()) {
        // One entry that isn't text discards the whole ledger, including the keys already read.
        if (!key.isString())
            return {};
        later.order.append(key.toString());
    }
    return later;
}

LocalLater LocalLater::load(const QString &scope)
{
    // A default-built QSettings takes its place from the application's organisation and
    // application names, so those must be set before this runs.
    QSettings defaults;
    return load(defaults, scope);
}

void LocalLater::save(QSettings &defaults, const QString &scope) const
{
    const QJsonObject object{{QStringLiteral("day"), day},
                             {QStringLiteral("order"), QJsonArray::fromStringList(order)}};
    defaults.setValue(settingsKey(scope), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void LocalLater::save(const QString &scope) const
{
    QSettings defaults;
    save(defaults, scope);
}

void LocalLater::putLast(const QString &key, const QString &today)
{
    if (day != today) {
        day = today;
        order.clear();
    }
    // Taking the key out first keeps it unique and lets a second put-off move it: A, B becomes B,
    // A after putting off A.
    order.removeAll(key);
    order.append(key);
}

QList<HomeItem> LocalLater::arrange(const QList<HomeItem> &items, const QString &today) const
{
    if (day != today || order.isEmpty())
        return items;
    const QSet<QString> ordered(order.cbegin(), order.cend());
    QList<HomeItem> result;
    result.reserve(items.size());
    // First pass: drafts and items not put off, in their given order. With items A, B, C and the
    // order B, A, this leaves C, and the second pass makes it C, B, A.
    for (const HomeItem &item : items) {
        if (item.isApproval() || !ordered.contains(item.id()))
            result.append(item);
    }
    // A stored order could name a key twice; the item still shows once.
    QSet<QString> placed;
    for (const QString &key : order) {
        if (placed.contains(key))
            continue;
        placed.insert(key);
        // A key whose item is no longer in the list matches nothing and adds no row.
        for (const HomeItem &item : items) {
            if (!item.isApproval() && item.id() == key) {
                result.append(item);
                break;
            }
        }
    }
    return result;
}
