/*
 * Tells KeyedList how to read an InviteDraft: which key identifies a row, and which field answers
 * each role the view asks for by name.
 */
#pragma once
#include "base/KeyedList.h"
#include "groups/InviteDraft.h"

// The invitation rows of the create-group sheet (see KeyedList); `role` is a
// GroupRole value.
class InviteRowsModel : public KeyedList<InviteDraft>
{
    Q_OBJECT

public:
    enum Role { RowIdRole = Qt::UserRole + 1, NameRole, EmailRole, RoleRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override
    {
        return {{RowIdRole, "rowId"}, {NameRole, "name"}, {EmailRole, "email"}, {RoleRole, "role"}};
    }

protected:
    // The key is the draft's own id, not its text, so two blank rows stay distinct and a row keeps
    // its key while it is edited.
    QString keyOf(const InviteDraft &row) const override { return row.id.toString(QUuid::WithoutBraces); }
    QVariant roleData(const InviteDraft &row, int role) const override
    {
        switch (role) {
        case RowIdRole:
            return keyOf(row);
        case NameRole:
            return row.name;
        case EmailRole:
            return row.email;
        case RoleRole:
            return int(GroupRole::Value(row.role));
        default:
            return {};
        }
    }
};
