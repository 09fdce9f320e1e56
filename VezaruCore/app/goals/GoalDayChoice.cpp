/*
 * Turns the three dates that follow a given day into choices, pairing each date with its short
 * label.
 */
#include "app/goals/GoalDayChoice.h"

#include "base/ISODates.h"
#include "goals/HomeCopyDays.h"

QList<GoalDayChoice> GoalDayChoice::nextThree(const QString &today)
{
    QList<GoalDayChoice> choices;
    for (const QString &day : HomeCopy::nextThreeDays(today))
        choices << GoalDayChoice{day, ISODates::shortDay(day)};
    return choices;
}
