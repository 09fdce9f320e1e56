#pragma once
#include "base/JSONValue.h"
#include "groups/GroupTaskState.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

// One entry of a task's history.
struct GroupTaskEvent
{
    QString kind; // never empty; stored as the service sent it
    QString by; // person id; empty for a helper or nobody
    bool byAgent = false;
    QString byName;
    QString text;
    std::optional<QDateTime> date;

    // None when no kind can be found (the entry is then dropped).
    static std::optional<GroupTaskEvent> fromJson(const JSONValue &json,
                                                  const std::optional<QString> &defaultKind = std::nullopt);

    bool operator==(const GroupTaskEvent &) const = default;
};

// One task of a group goal, or the placeholder of a row that could not be read.
struct GroupTask
{
    QString id; // "t" + 10 hex digits; "unreadable-N" for a placeholder
    QString goal;
    QString title;
    QString details;
    QString assignee; // person id; empty for a helper or unknown
    QString due; // "yyyy-MM-dd" or empty; stored as sent
    GroupTaskState state = GroupTaskState::unknown;
    QString reason;
    QString by;
    std::optional<QDateTime> created;
    std::optional<QDateTime> updated;
    QList<GroupTaskEvent> history;
    QString assigneeName;
    QString byName;
    bool byAgent = false;
    bool mine = false;
    bool needsOwner = false;
    bool unreadable = false;

    struct Person
    {
        QString id;
        QString name;
        bool agent = false;
    };
    // A person reference: a text is an id; an object gives "personId", "name"
    // and whether a helper wrote it. A helper never keeps an id.
    static Person readPerson(const JSONValue *value, const std::optional<QString> &agent = std::nullopt,
                             const std::optional<QString> &authorKind = std::nullopt);

    static bool isTaskId(const QString &text);
    static std::optional<GroupTask> fromJson(const JSONValue &json, const QString &goal);
    // One task or placeholder per row, in order; never fails.
    static QList<GroupTask> decodeList(const JSONValue::Array &rows, const QString &goal);
    static GroupTask placeholder(qsizetype position, const QString &goal);

    // The start of the due day in `zone`, or none without a valid day.
    std::optional<QDateTime> dueDate(const QTimeZone &zone) const;
    // Running, with a due day before the day that holds `now` in `zone`.
    bool isLate(const QDateTime &now, const QTimeZone &zone) const;

    bool operator==(const GroupTask &) const = default;
};
