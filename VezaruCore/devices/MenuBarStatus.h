#pragma once
#include "devices/WidgetSnapshot.h"
#include "store/DataState.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

// Everything the menu-bar item, its panel and the sidebar footer print,
// built in one go from what the application knows right now.
struct MenuBarStatus
{
    struct Phase
    {
        enum class Kind { stale, signedOut, loading, unreachable, notSetUp, ready };
        Kind kind = Kind::loading;
        QDateTime asOf; // stale only

        static Phase stale(const QDateTime &asOf) { return {Kind::stale, asOf}; }
        static Phase of(Kind kind) { return {kind, {}}; }
        bool hasSnapshot() const { return kind == Kind::ready || kind == Kind::stale; }
        bool operator==(const Phase &other) const
        {
            return kind == other.kind && (kind != Kind::stale || asOf == other.asOf);
        }
    };

    Phase phase;
    bool locked = false;
    std::optional<QString> badge;
    QString title;
    QString detail;
    qint64 waiting = 0;
    QString waitingLine;
    WidgetSnapshot::Due due;
    QString dueHeading;
    QString dueTitle;
    QString dueDetail;
    QString note;
    QString lockedLine;
    QString accessibilityLabel;
    bool live = false;
    QString waitingCaption = QStringLiteral("waiting for you");

    bool operator==(const MenuBarStatus &) const = default;

    // `approvals` and `goals` are absent when the store does not exist;
    // `confirmed` is true when both stores exist and both are confirmed.
    MenuBarStatus() = default;
    MenuBarStatus(bool signedIn, const std::optional<WidgetSnapshot> &snapshot,
                  const std::optional<DataState> &approvals, const std::optional<DataState> &goals, bool locked,
                  const QDateTime &now, bool confirmed, const QTimeZone &zone, const QLocale &locale);

    static std::optional<QString> badgeFor(qint64 count);
};
