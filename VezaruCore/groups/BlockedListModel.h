/*
 * Gives a view the blocked people as rows with an id and a name, using the id as each row's key
 * and leaving the rest to KeyedList.
 */
#pragma once
#include "base/KeyedList.h"
#include "groups/TeamPeople.h"

// The people the person blocked (see KeyedList).
class BlockedListModel : public KeyedList<BlockedPerson>
{
    Q_OBJECT

public:
    // Numbered after Qt::UserRole so neither role collides with Qt's built-in ones.
    enum Role { PersonIdRole = Qt::UserRole + 1, NameRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override { return {{PersonIdRole, "personId"}, {NameRole, "name"}}; }

protected:
    QString keyOf(const BlockedPerson &person) const override { return person.id; }
    QVariant roleData(const BlockedPerson &person, int role) const override
    {
        if (role == PersonIdRole)
            return person.id;
        return role == NameRole ? QVariant(person.name) : QVariant();
    }
};
