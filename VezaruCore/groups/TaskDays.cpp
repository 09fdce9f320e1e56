#include "groups/TaskDays.h"

#include "base/WeekdayHeads.h"
#include "groups/GroupTaskDraft.h"

#include <QLocale>
#include <QVariantList>

namespace TaskDays {

QString text(const QDate &day)
{
    if (!day.isValid())
        return {};
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

std::optional<QDate> day(const QString &text)
{
    if (!GroupTaskDraft::isDay(text))
        return std::nullopt;
    return QDate(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}

QString label(const QString &text)
{
    const auto date = day(text);
    return date ? QLocale().toString(*date, QStringLiteral("MMM d")) : QString();
}

QVariantMap month(const QString &anchor, int offset, const QDate &today)
{
    const QDate base = day(anchor).value_or(today);
    if (!base.isValid())
        return {};
    const QDate first = QDate(base.year(), base.month(), 1).addMonths(offset);
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    QVariantList cells;
    for (int i = 0; i < 42; ++i) {
        const QDate date = start.addDays(i);
        cells << QVariantMap{{QStringLiteral("day"), TaskDays::text(date)},
                             {QStringLiteral("number"), date.day()},
                             {QStringLiteral("inMonth"), date.month() == first.month()},
                             {QStringLiteral("today"), date == today}};
    }
    return {{QStringLiteral("title"), QLocale().toString(first, QStringLiteral("MMMM yyyy"))},
            {QStringLiteral("weekdays"), WeekdayHeads::sundayFirst()},
            {QStringLiteral("cells"), cells}};
}

} // namespace TaskDays
