/*
 * Keeps a set of seen keys and a primed flag as one compact JSON value in QSettings, and picks
 * from a list the keys not in that set. newKeys() changes only the ledger in memory, so a caller
 * that wants the result to last calls save() after it.
 */
#include "store/OnceLedger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

QString OnceLedger::settingsKey(const QString &scope, const QString &key)
{
    return QStringLiteral("vezaru.once.") + scope + u'.' + key;
}

OnceLedger OnceLedger::load(QSettings &defaults, const QString &scope, const QString &key)
{
    const QByteArray bytes = defaults.value(settingsKey(scope, key)).toByteArray();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    const QJsonObject object = doc.object();
    const QJsonValue seen = object.value(QStringLiteral("seen"));
    const QJsonValue primed = object.value(QStringLiteral("primed"));
    if (!seen.isArray() || !primed.isBool())
        return {};
    OnceLedger ledger;
    for (const QJsonValue &entry : seen.toArray()) {
        // One entry that is not a string discards the keys gathered so far as well. The ledger
        // returned is unprimed, so its next newKeys() reports nothing.
        if (!entry.isString())
            return {};
        ledger.seen.insert(entry.toString());
    }
    ledger.primed = primed.toBool();
    return ledger;
}

OnceLedger OnceLedger::load(const QString &scope, const QString &key)
{
    QSettings defaults;
    return load(defaults, scope, key);
}

void OnceLedger::save(QSettings &defaults, const QString &scope, const QString &key) const
{
    QStringList keys(seen.cbegin(), seen.cend());
    std::sort(keys.begin(), keys.end()); // a stable text for the same set
    const QJsonObject object{{QStringLiteral("seen"), QJsonArray::fromStringList(keys)},
                             {QStringLiteral("primed"), primed}};
    defaults.setValue(settingsKey(scope, key), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void OnceLedger::save(const QString &scope, const QString &key) const
{
    QSettings defaults;
    save(defaults, scope, key);
}

QStringList OnceLedger::newKeys(const QStringList &keys)
{
    QStringList fresh;
    for (const QString &key : keys) {
        if (!seen.contains(key))
            fresh.append(key);
    }
    // Inserting waits until the first loop is done, so repeats stay: with a seen, the list a, b, b
    // returns b, b.
    for (const QString &key : keys)
        seen.insert(key);
    if (!primed)
        fresh.clear();
    // An empty list primes too; the call after it then reports its unseen keys.
    primed = true;
    return fresh;
}
