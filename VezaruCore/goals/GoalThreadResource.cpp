#include "goals/GoalThreadResource.h"

#include <QUrl>

namespace {

// Ordinary ids ("g-…", letters, digits, "-", "_", ".", "~") pass unchanged.
QString encoded(const QString &goalId)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(goalId));
}

} // namespace

namespace GoalThreadResource {

QString path(const QString &goalId)
{
    return QStringLiteral("goal-thread?goal=") + encoded(goalId);
}

QString cacheKey(const QString &goalId)
{
    return QStringLiteral("goal-thread.") + encoded(goalId);
}

} // namespace GoalThreadResource
