#pragma once
#include "base/KeyedList.h"

#include <QVariantMap>

// Rows of a goal page's lists (messages, step rows), each a map with a "key"
// entry that names it. QML reads the whole map as the role "row"; a changed
// row is one data change, so delegates keep their own state.
class GoalRowsModel : public KeyedList<QVariantMap>
{
    Q_OBJECT

public:
    enum Role { RowRole = Qt::UserRole + 1, KeyRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override { return {{RowRole, "row"}, {KeyRole, "rowKey"}}; }

protected:
    QString keyOf(const QVariantMap &row) const override { return row.value(QStringLiteral("key")).toString(); }
    QVariant roleData(const QVariantMap &row, int role) const override
    {
        return role == RowRole ? QVariant(row) : role == KeyRole ? row.value(QStringLiteral("key")) : QVariant();
    }
};
