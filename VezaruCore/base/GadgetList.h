#pragma once
#include "base/KeyedList.h"

#include <QByteArray>

#include <utility>

// A keyed list of gadget rows, each with a `key`, that a view reads whole
// under one role with typed fields. A changed row is one data change, so
// delegates keep their own state.
template <typename Row> class GadgetList : public KeyedList<Row>
{
public:
    enum Role { RowRole = Qt::UserRole + 1 };

    GadgetList(QByteArray role, QObject *parent) : KeyedList<Row>(parent), m_role(std::move(role)) { }
    QHash<int, QByteArray> roleNames() const override { return {{RowRole, m_role}}; }

protected:
    QString keyOf(const Row &row) const override { return row.key; }
    QVariant roleData(const Row &row, int role) const override
    {
        return role == RowRole ? QVariant::fromValue(row) : QVariant();
    }

private:
    const QByteArray m_role;
};
