#pragma once
#include "base/KeyedList.h"
#include "home/TodayComposer.h"

// The open goal steps due today or overdue on the Today page, at most three,
// each with the line under its title.
class NextUpListModel : public KeyedList<TodayComposer::NextUpItem>
{
    Q_OBJECT

public:
    enum Role {
        RowIdRole = Qt::UserRole + 1, // goal id "/" step id
        GoalIdRole,
        TaskIdRole,
        TitleRole,
        DetailRole,
        OverdueRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    // "Trip · was due Thu, Dec 10 · 5 min", "Trip · today".
    static QString detail(const TodayComposer::NextUpItem &item);

protected:
    QString keyOf(const TodayComposer::NextUpItem &item) const override { return item.id(); }
    QVariant roleData(const TodayComposer::NextUpItem &item, int role) const override;
};
