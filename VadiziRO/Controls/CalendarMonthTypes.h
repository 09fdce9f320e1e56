#pragma once
#include "base/CalendarMonth.h"

#include <QtQml/qqmlregistration.h>

// The month every month grid shows, so the grid's reads of its days are checked.
struct CalendarMonthForeign
{
    Q_GADGET
    QML_FOREIGN(CalendarMonth)
    QML_VALUE_TYPE(calendarMonth)
};

struct CalendarDayForeign
{
    Q_GADGET
    QML_FOREIGN(CalendarDay)
    QML_VALUE_TYPE(calendarDay)
};
