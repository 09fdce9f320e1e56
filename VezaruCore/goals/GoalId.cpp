/*
 * Matches the whole string against the goal id pattern: "a1" passes, "a" and "A1" do not.
 */
#include "goals/GoalId.h"

#include <QRegularExpression>

namespace GoalId {

bool isWellFormed(const QString &id)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[a-z][a-z0-9-]{1,31}")));
    return re.match(id).hasMatch();
}

} // namespace GoalId
