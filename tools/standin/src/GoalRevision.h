#pragma once
#include <QJsonObject>
#include <QString>

#include <functional>

class StandinState;

// One revision per goal, carried by both its plan (the "goals" read) and its
// entry in the home payload (the "crew" read). Clients send the revision of
// whichever they read as "baseRev", so every write moves both together.
namespace GoalRevision {
// The goal's revision; 0 when neither read holds the goal.
qint64 current(StandinState &state, const QString &goalId);
// Moves the goal to the next revision in both reads and returns it.
qint64 bump(StandinState &state, const QString &goalId);
// Edits the goal's plan in the "goals" read in place; nothing when it has none.
void editPlan(StandinState &state, const QString &goalId, const std::function<void(QJsonObject &plan)> &edit);
} // namespace GoalRevision
