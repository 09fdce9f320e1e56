/*
 * Offers expired drafts to a view as rows keyed by pid, with the id and summary readable through
 * named roles.
 */
#pragma once
#include "base/KeyedList.h"
#include "home/HomeChief.h"

// What ran out while the person was away, by its summary (see KeyedList).
class ExpiredListModel : public KeyedList<HomeExpired>
{
    Q_OBJECT

public:
    enum Role { PidRole = Qt::UserRole + 1, SummaryRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override { return {{PidRole, "pid"}, {SummaryRole, "summary"}}; }

protected:
    // The summary is not part of the key, so a reworded draft keeps its identity.
    QString keyOf(const HomeExpired &entry) const override { return entry.pid; }
    QVariant roleData(const HomeExpired &entry, int role) const override
    {
        switch (role) {
        case PidRole:
            return entry.pid;
        case SummaryRole:
            return entry.summary;
        }
        return {};
    }
};
