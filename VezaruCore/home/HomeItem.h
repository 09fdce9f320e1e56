#pragma once
#include "base/Lenient.h"

#include <QString>

#include <optional>
#include <variant>

// One thing on the chief card of the home payload: a draft waiting for
// approval, a goal step due, a step waiting on someone, or a goal to set up.
struct HomeItem
{
    VEZARU_JSON_KEYS(kind, pid, goalId, created, taskId, title, day, late, estimate, who, waitingSince)

    // Why an item could not be read: an unknown or missing kind, or an empty
    // required id. The chief card's list skips such items.
    struct Unreadable
    {
        static QString message() { return QStringLiteral("unreadable chief item"); }
    };

    struct Approval
    {
        QString pid;
        std::optional<QString> goalId;
        QString created;
        bool operator==(const Approval &) const = default;
    };
    struct Step
    {
        QString goalId;
        QString taskId;
        QString title;
        QString day;
        bool late = false;
        std::optional<qint64> estimate; // minutes
        bool operator==(const Step &) const = default;
    };
    struct Waiting
    {
        QString goalId;
        QString taskId;
        QString title;
        QString day;
        QString who;
        QString waitingSince;
        bool operator==(const Waiting &) const = default;
    };
    struct Setup
    {
        QString goalId;
        bool operator==(const Setup &) const = default;
    };

    enum class Kind { Approval, Step, Waiting, Setup };

    std::variant<Approval, Step, Waiting, Setup> value;

    Kind kind() const { return Kind(value.index()); }
    bool isApproval() const { return kind() == Kind::Approval; }

    // "a:" + draft, "s:" / "w:" + goal + "/" + step, "u:" + goal.
    QString id() const
    {
        struct Ids
        {
            QString operator()(const Approval &a) const { return QStringLiteral("a:") + a.pid; }
            QString operator()(const Step &s) const { return QStringLiteral("s:") + s.goalId + u'/' + s.taskId; }
            QString operator()(const Waiting &w) const { return QStringLiteral("w:") + w.goalId + u'/' + w.taskId; }
            QString operator()(const Setup &s) const { return QStringLiteral("u:") + s.goalId; }
        };
        return std::visit(Ids{}, value);
    }

    // The goal the item belongs to; a draft may serve none.
    std::optional<QString> goalId() const;

    // Fails (Unreadable) for an unknown kind or an empty required id.
    static Decoded<HomeItem> decode(const JSONValue &json);

    bool operator==(const HomeItem &) const = default;
};

size_t qHash(const HomeItem &item, size_t seed = 0);
