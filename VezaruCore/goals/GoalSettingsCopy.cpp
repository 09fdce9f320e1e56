/*
 * Builds short sentences for the goal sheets by joining fixed English text with a goal title,
 * helper name or day. The functions keep no state; yours gets its day wording from dayText.
 */
#include "goals/GoalSettingsCopy.h"

#include "base/ISODates.h"

namespace GoalSettingsCopy {

QString helperFor(const QString &goal)
{
    return QStringLiteral("an AI helper for ") + goal;
}

} // namespace GoalSettingsCopy

namespace AddStepCopy {

namespace {
const QString kDot = QStringLiteral(" \u00b7 ");
}

QString yourGoal(const QString &goal)
{
    return goal + kDot + QStringLiteral("your goal");
}

QString addedTo(const QString &goal)
{
    return QStringLiteral("Added to ") + goal;
}

QString backTo(const QString &goal)
{
    return QStringLiteral("Back to ") + goal;
}

// The helper is named only when facesOn is set and the name is not empty, which avoids a sentence
// ending in "with .".
QString onlyYou(const QString &helper, bool facesOn)
{
    if (facesOn && !helper.isEmpty())
        return QStringLiteral("Only you see it, with ") + helper + QLatin1Char('.');
    return QStringLiteral("Only you see it.");
}

QString dayText(const QString &day, const QString &today)
{
    if (day.isEmpty())
        return QStringLiteral("No day");
    // Both days are compared as text, so they must share one format.
    if (day == today)
        return QStringLiteral("Today");
    return ISODates::shortDay(day, QTimeZone::utc());
}

QString yours(const QString &day, const QString &today)
{
    return dayText(day, today) + kDot + QStringLiteral("yours");
}

} // namespace AddStepCopy
