/*
 * Supplies the rows of upcoming goal steps, each with its title and a ready-made line of detail.
 * roleData passes most fields straight through but has detail compose that line on each request,
 * so nothing is cached that could go stale.
 */
#include "home/NextUpListModel.h"

#include "base/ISODates.h"
#include "home/HomeCopy.h"

QHash<int, QByteArray> NextUpListModel::roleNames() const
{
    return {
        {RowIdRole, "rowId"}, {GoalIdRole, "goalId"}, {TaskIdRole, "taskId"},
        {TitleRole, "title"}, {DetailRole, "detail"}, {OverdueRole, "overdue"},
    };
}

QString NextUpListModel::detail(const TodayComposer::NextUpItem &item)
{
    QStringList parts{item.goalLabel,
                      item.isOverdue ? QStringLiteral("was due ") + ISODates::shortDay(item.day, QTimeZone::utc())
                                     : QStringLiteral("today")};
    // The estimate is added only when there is one, and joining afterwards means no separator is
    // left hanging without it.
    if (item.estimate)
        parts << QString::number(*item.estimate) + QStringLiteral(" min");
    return parts.join(HomeCopy::separator);
}

QVariant NextUpListModel::roleData(const TodayComposer::NextUpItem &item, int role) const
{
    switch (role) {
    case RowIdRole:
        return item.id();
    case GoalIdRole:
        return item.goalId;
    case TaskIdRole:
        return item.taskId;
    case TitleRole:
        return item.title;
    case DetailRole:
        return detail(item);
    case OverdueRole:
        return item.isOverdue;
    }
    return {};
}
