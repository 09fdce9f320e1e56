#pragma once
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>

// Which keys of a list have been seen, so a screen can tell what is new since it
// last looked. The first use learns the current keys without calling them new.
struct OnceLedger
{
    QSet<QString> seen;
    bool primed = false;

    // "vezaru.once." + scope + "." + key; a missing or unreadable value is a new ledger.
    static OnceLedger load(QSettings &defaults, const QString &scope, const QString &key);
    static OnceLedger load(const QString &scope, const QString &key);
    void save(QSettings &defaults, const QString &scope, const QString &key) const;
    void save(const QString &scope, const QString &key) const;

    // The given keys not seen before, in the given order (none while unprimed);
    // remembers all of them.
    QStringList newKeys(const QStringList &keys);

    static QString settingsKey(const QString &scope, const QString &key);
    bool operator==(const OnceLedger &) const = default;
};
