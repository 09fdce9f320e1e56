#pragma once
#include "base/KeyedList.h"

// Drafts named by their ids alone (each view reads the rest from the drafts
// area): the Today page's cards and its strips that ask why a draft was
// cancelled. Rows keep their identity when the list moves.
class DraftIdsListModel : public KeyedList<QString>
{
    Q_OBJECT

public:
    enum Role {
        PidRole = Qt::UserRole + 1,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override { return {{PidRole, "pid"}}; }

protected:
    QString keyOf(const QString &pid) const override { return pid; }
    QVariant roleData(const QString &pid, int role) const override
    {
        return role == PidRole ? QVariant(pid) : QVariant();
    }
};
