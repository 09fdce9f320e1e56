#pragma once
#include "home/HomeItem.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

// The order in which the person put today's items off ("Later"): put-off items
// go to the end of the list in that order, and the order is forgotten when the
// day changes. Stored per signed-in client in the user settings.
struct LocalLater
{
    QString day; // "yyyy-MM-dd" in the person's zone; empty in a new ledger
    QStringList order; // item ids, first put off first, each once

    // "vezaru.later." + scope; a missing or unreadable value is a new ledger.
    static LocalLater load(QSettings &defaults, const QString &scope);
    static LocalLater load(const QString &scope);
    void save(QSettings &defaults, const QString &scope) const;
    void save(const QString &scope) const;

    // Moves the item to the end of the day's order, starting afresh on a new day.
    void putLast(const QString &key, const QString &day);
    // The items never put off keep their places; today's put-off items follow in
    // the order they were put off. Drafts waiting for approval never move.
    QList<HomeItem> arrange(const QList<HomeItem> &items, const QString &day) const;

    static QString settingsKey(const QString &scope);
    bool operator==(const LocalLater &) const = default;
};
