#pragma once
#include "base/JSONValue.h"
#include "goals/StepChange.h"

#include <QString>

#include <optional>

// One goal write: the word after "/api/dash/" and its JSON object body, sent
// through the client's ordered writes.
struct GoalWrite
{
    QString name;
    JSONValue::Object body;

    QString path() const { return QStringLiteral("/api/dash/") + name; }
    // The ids in the body have their formats: "goalId" always, "taskId" when
    // present. Ids come from payloads and links; an ill-formed one is never sent.
    bool hasWellFormedIds() const;

    bool operator==(const GoalWrite &) const = default;
};

// Builders of goal writes. Pure; they never fail.
namespace GoalWrites {

inline const QString taskSetName = QStringLiteral("goal-task-set");
inline const QString guardName = QStringLiteral("goal-guard");

// {"goalId", "taskId", "fields": {"status" | "day": text}} for a step edit.
GoalWrite taskSet(const StepChange &change);
// {"op": "budget", "goalId", "usd": whole dollars as a number}.
GoalWrite guardBudget(const QString &goalId, qint64 budget);
// {"op": "handoff", "goalId", "hid", "decision": "approve" | "decline"}.
GoalWrite guardHandoff(const QString &goalId, const QString &handoff, bool approve);

// Step ids: a letter or digit, then up to 63 of letters, digits, ".", "_" and "-".
bool isStepId(const QString &id);

} // namespace GoalWrites

// The write that records a goal's outcome.
namespace OutcomeWrites {

inline const QString name = QStringLiteral("goal-outcome");

// {"goalId", "state"}, plus "via": "suggestion" only for that via, plus
// "baseRev" as a number when given.
JSONValue::Object outcome(const QString &goalId, const QString &state, const QString &via,
                          std::optional<qint64> baseRev);
GoalWrite write(const QString &goalId, const QString &state, const QString &via, std::optional<qint64> baseRev);

} // namespace OutcomeWrites
