#pragma once
#include "base/KeyedList.h"
#include "home/CrewItem.h"

// What needs the person now, in today's order (drafts, steps, waits and goals
// to set up), as the home page's chief card lists it. Updated row by row.
class NeedsNowListModel : public KeyedList<CrewItem>
{
    Q_OBJECT

public:
    // In the order of CrewItem::Kind.
    enum class Kind { Approval, Step, Waiting, Setup };
    Q_ENUM(Kind)
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        KindRole,
        GoalIdRole,
        DraftIdRole,
        TaskIdRole,
        TitleRole,
        DayRole,
        LateRole,
        WhoRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const CrewItem &item) const override { return item.id(); }
    QVariant roleData(const CrewItem &item, int role) const override;
};
