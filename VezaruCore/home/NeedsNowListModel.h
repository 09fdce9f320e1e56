#pragma once
#include "base/KeyedList.h"
#include "home/HomeItem.h"

// What needs the person now, in today's order (drafts, steps, waits and goals
// to set up), as the home page's chief card lists it. Updated row by row.
class NeedsNowListModel : public KeyedList<HomeItem>
{
    Q_OBJECT

public:
    // In the order of HomeItem::Kind.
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
    QString keyOf(const HomeItem &item) const override { return item.id(); }
    QVariant roleData(const HomeItem &item, int role) const override;
};
