/*
 * Builds the name and JSON body of goal writes and checks the ids inside a body. The builders
 * validate nothing themselves, so a malformed id ends up in the body until hasWellFormedIds looks
 * at it. Both guard writes share one name and are told apart by "op".
 */
#include "goals/GoalWrite.h"

#include "goals/GoalId.h"

#include <QRegularExpression>

bool GoalWrite::hasWellFormedIds() const
{
    const auto goal = body.constFind(QStringLiteral("goalId"));
    // A missing goalId fails at once; a value that yields no string is tested as empty text.
    if (goal == body.cend() || !GoalId::isWellFormed(goal->stringValue().value_or(QString())))
        return false;
    const auto task = body.constFind(QStringLiteral("taskId"));
    // An absent taskId passes, but one that yields no string becomes empty text, which isStepId
    // rejects.
    if (task != body.cend() && !GoalWrites::isStepId(task->stringValue().value_or(QString())))
        return false;
    return true;
}

namespace GoalWrites {

bool isStepId(const QString &id)
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,63}")));
    return re.match(id).hasMatch();
}

GoalWrite taskSet(const StepChange &change)
{
    // "fields" holds a single entry keyed by the kind of change, so a new day is sent as {"day":
    // "2026-03-05"} and nothing else about the step is included.
    return GoalWrite{taskSetName,
                     {
                         {QStringLiteral("goalId"), change.goalId},
                         {QStringLiteral("taskId"), change.taskId},
                         {QStringLiteral("fields"), JSONValue::Object{{change.to.kindWord(), change.to.text}}},
                     }};
}

GoalWrite guardBudget(const QString &goalId, qint64 budget)
{
    return GoalWrite{guardName,
                     {
                         {QStringLiteral("op"), QStringLiteral("budget")},
                         {QStringLiteral("goalId"), goalId},
                         {QStringLiteral("usd"), budget},
                     }};
}

GoalWrite guardHandoff(const QString &goalId, const QString &handoff, bool approve)
{
    return GoalWrite{guardName,
                     {
                         {QStringLiteral("op"), QStringLiteral("handoff")},
                         {QStringLiteral("goalId"), goalId},
                         {QStringLiteral("hid"), handoff},
                         {QStringLiteral("decision"), approve ? QStringLiteral("approve") : QStringLiteral("decline")},
                     }};
}

} // namespace GoalWrites

namespace OutcomeWrites {

JSONValue::Object outcome(const QString &goalId, const QString &state, const QString &via,
                          std::optional<qint64> baseRev)
{
    JSONValue::Object body{
        {QStringLiteral("goalId"), goalId},
        {QStringLiteral("state"), state},
    };
    // Any other via is left out of the body rather than passed on.
    if (via == u"suggestion")
        body.insert(QStringLiteral("via"), QStringLiteral("suggestion"));
    // The test is for presence, not value, so a revision of 0 is still sent.
    if (baseRev)
        body.insert(QStringLiteral("baseRev"), *baseRev);
    return body;
}

GoalWrite write(const QString &goalId, const QString &state, const QString &via, std::optional<qint64> baseRev)
{
    return GoalWrite{name, outcome(goalId, state, via, baseRev)};
}

} // namespace OutcomeWrites
