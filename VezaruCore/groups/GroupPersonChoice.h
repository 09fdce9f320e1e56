#pragma once
#include <QObject>
#include <QString>

// A person a new task may be for: their id and how the chip names them.
struct GroupPersonChoice
{
    Q_GADGET
    Q_PROPERTY(QString personId MEMBER personId)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString personId;
    QString label; // "Name (you)" for the person themselves

    bool operator==(const GroupPersonChoice &) const = default;
};
