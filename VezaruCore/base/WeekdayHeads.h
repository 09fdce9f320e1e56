#pragma once
#include <QLocale>
#include <QStringList>

namespace WeekdayHeads {

// The seven weekdays' short names, Sunday first, as `locale` writes them: the
// column heads of the calendars, whose weeks start on Sunday.
inline QStringList sundayFirst(const QLocale &locale = QLocale())
{
    QStringList heads;
    for (int day : {7, 1, 2, 3, 4, 5, 6})
        heads << locale.dayName(day, QLocale::ShortFormat);
    return heads;
}

} // namespace WeekdayHeads
