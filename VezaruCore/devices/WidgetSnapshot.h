#pragma once
#include "base/Lenient.h"
#include "decisions/Approval.h"
#include "goals/Plan.h"
#include "home/HomePayload.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

// The summary that glances (the menu-bar status, lock-screen and widget
// words) show without calling the service, and its file
// "widget-snapshot.json". Written and read whole: a key of the wrong type
// makes the whole file unreadable.
struct WidgetSnapshot
{
    // JSON keys, also the field names.
    VEZARU_JSON_KEYS(signedIn, approvals, cosName, asOf, timeZone, tasks, homeAvailable, needsCount, homeSteps,
                     firstItem, nextUp)

    // One dated step.
    struct DueTask
    {
        QString title;
        QString goal;
        QString day; // yyyy-MM-dd
        bool operator==(const DueTask &) const = default;
    };

    // The first non-draft item of the home.
    struct FirstItem
    {
        QString kind; // "step", "waiting" or "setup"
        QString title;
        QString goal;
        QString day; // empty for "setup"
        QString who; // only for "waiting"
        bool operator==(const FirstItem &) const = default;
    };

    // The one thing a glance shows as due; never stored.
    struct Due
    {
        enum class Kind { today, overdue, upcoming, clear };
        Kind kind = Kind::clear;
        std::optional<QString> title;
        std::optional<QString> goal;
        std::optional<QString> day;
        qint64 moreDue = 0;
        bool home = false;
        QString who;
        static Due clear() { return {}; }
        bool operator==(const Due &) const = default;
    };

    static constexpr double staleAfter = 1800;
    static constexpr int taskLimit = 60;
    static constexpr double futureSlack = 300;
    static constexpr char fileName[] = "widget-snapshot.json";

    bool signedIn = false;
    qint64 approvals = 0;
    QString cosName;
    QDateTime asOf = distantPast();
    QString timeZone;
    QList<DueTask> tasks;
    bool homeAvailable = false;
    qint64 needsCount = 0;
    qint64 homeSteps = 0;
    std::optional<FirstItem> firstItem;
    std::optional<DueTask> nextUp;

    bool operator==(const WidgetSnapshot &) const = default;

    // 0001-01-01T00:00:00Z, the time of a snapshot that never held data.
    static QDateTime distantPast();
    static const WidgetSnapshot &signedOut();

    // `crew` is the home payload, used only when `homeAvailable`.
    static WidgetSnapshot make(const QList<Approval> &approvals, const std::function<bool(const QString &)> &isVisible,
                               const QList<Plan> &plans, const QString &timeZone, const QString &assistantName,
                               const QDateTime &asOf, const std::optional<HomePayload> &crew, bool homeAvailable);

    static QString fileURL(const QString &folder);
    static std::optional<WidgetSnapshot> read(const QString &filePath);
    static std::optional<WidgetSnapshot> decode(const QByteArray &json);
    QByteArray encoded() const;
    // Atomic; the folder is created 0700 and the file is 0600. A failure
    // leaves the previous file as it was and answers false.
    bool write(const QString &filePath) const;

    static bool canReplace(const WidgetSnapshot &fresh, const QString &client,
                           const std::optional<QString> &currentClient, const std::optional<WidgetSnapshot> &stored,
                           const QDateTime &now);

    QTimeZone zone() const;
    QString today(const QDateTime &now) const;
    Due due(const QString &today) const;
    bool isStale(const QDateTime &now) const;
    QDateTime staleDate() const;
    QDateTime nextMidnight(const QDateTime &after) const;
    float relevance(const QDateTime &now) const;
};
