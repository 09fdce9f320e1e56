#pragma once
#include "groups/Assignee.h"

#include <optional>

// One dated step of a goal's plan.
struct GoalTask
{
    VEZARU_JSON_KEYS(id, title, day, weekId, status, doneAt, estimate, assignee, notes, waitingSince)
    QString id;
    QString title;
    QString day; // "yyyy-MM-dd", or empty when the step has no day
    QString weekId;
    QString status = QStringLiteral("open");
    QString doneAt;
    std::optional<qint64> estimate;
    std::optional<Assignee> assignee;
    QString notes;
    QString waitingSince;

    bool isOpen() const { return status == u"open"; }

    // Fails without a string "id".
    static Decoded<GoalTask> decode(const JSONValue &json);
    static Decoded<GoalTask> decode(const JSONView &json);
    template <typename J> static Decoded<GoalTask> read(const J &json);
    bool operator==(const GoalTask &) const = default;
};

size_t qHash(const GoalTask &task, size_t seed = 0);
