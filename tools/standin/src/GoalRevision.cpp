/*
 * Finds a goal by id in the "goals" lists of two payloads, the plans and the home, and keeps one
 * revision number in step across them. Reading takes the higher of the two numbers; moving on
 * writes that number plus one to whichever records exist. Each access goes through one helper that
 * copies the list, lets a callback change the goal and stores the list again. A callback must
 * therefore not change the same list through the state, as its write would be overwritten.
 */
#include "GoalRevision.h"
#include "StandinState.h"

#include <QJsonArray>

#include <algorithm>

namespace {

const QString kRev = QStringLiteral("rev");

// Calls `visit` with the goal's record in the "goals" list of the payload
// named `payload`, and writes the record back.
template <typename Visit>
void withGoal(StandinState &state, const QString &payload, const QString &goalId, Visit visit)
{
    QJsonObject &held = state.payload(payload);
    QJsonArray list = held.value(QLatin1String("goals")).toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject goal = list.at(i).toObject();
        if (goal.value(QLatin1String("id")).toString() != goalId)
            continue;
        // Only the first record with this id is visited. Without a match the callback is not
        // called and nothing is written.
        visit(goal);
        list.replace(i, goal);
        held.insert(QStringLiteral("goals"), list);
        return;
    }
}

} // namespace

namespace GoalRevision {

qint64 current(StandinState &state, const QString &goalId)
{
    qint64 rev = 0;
    for (const QString &payload : {QStringLiteral("goals"), QStringLiteral("crew")})
        withGoal(state, payload, goalId,
                 [&rev](QJsonObject &goal) { rev = std::max(rev, goal.value(kRev).toInteger()); });
    return rev;
}

qint64 bump(StandinState &state, const QString &goalId)
{
    // With the plan at 3 and the home entry at 5, both become 6. Taking the higher one first means
    // neither number ever goes back.
    const qint64 next = current(state, goalId) + 1;
    for (const QString &payload : {QStringLiteral("goals"), QStringLiteral("crew")})
        withGoal(state, payload, goalId, [next](QJsonObject &goal) { goal.insert(kRev, next); });
    return next;
}

void editPlan(StandinState &state, const QString &goalId, const std::function<void(QJsonObject &plan)> &edit)
{
    withGoal(state, QStringLiteral("goals"), goalId, edit);
}

} // namespace GoalRevision
