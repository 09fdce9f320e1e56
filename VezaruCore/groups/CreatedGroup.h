#pragma once
#include "groups/TeamGroup.h"

#include <QList>
#include <QString>

// A group that was just made, with how its first invitations went.
struct CreatedGroup
{
    struct Problem
    {
        QString email; // the trimmed address, or the typed name without one
        QString why;
        bool operator==(const Problem &) const = default;
    };

    TeamGroup group;
    QList<QString> invited; // trimmed addresses, in row order
    int emailsSent = 0;
    QList<Problem> problems;

    // What the create sheet shows once the group is made.
    QString summary() const;

    bool operator==(const CreatedGroup &) const = default;
};
