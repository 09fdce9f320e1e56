/*
 * Checks a typed task draft and reports the first problem found, with isDay() also serving as the
 * date check for tasks read from JSON.
 */
#include "groups/GroupTaskDraft.h"
#include "base/Graphemes.h"
#include "groups/TeamIds.h"

#include <QDate>

GroupTaskDraft::Check GroupTaskDraft::check() const
{
    const QString trimmedTitle = title.trimmed();
    if (trimmedTitle.isEmpty())
        return Check::emptyTitle;
    if (Graphemes::count(trimmedTitle) > titleLimit)
        return Check::titleTooLong;
    // Details are counted as typed, outer blanks included, while the title is trimmed first.
    if (Graphemes::count(details) > detailsLimit)
        return Check::detailsTooLong;
    if (!TeamIds::isPersonId(assignee))
        return Check::noAssignee;
    if (!due.isEmpty() && !isDay(due))
        return Check::badDate;
    return Check::ok;
}

bool GroupTaskDraft::isDay(const QString &text)
{
    if (!TeamIds::matches(text, QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}")))
        return false;
    const int year = text.mid(0, 4).toInt();
    const int month = text.mid(5, 2).toInt();
    const int day = text.mid(8, 2).toInt();
    // QDate refuses what does not exist (month 13, day 00, 30 February).
    const QDate date(year, month, day);
    // "2025-02-30" has the right shape but makes an invalid QDate, as does year 0000, which QDate
    // does not have.
    return date.isValid() && date.year() == year && date.month() == month && date.day() == day;
}
