#pragma once
#include <QObject>
#include <QString>

// One ask-me-first item of a helper's card: whether the helper asks before
// doing it, and the words its row and switch show and say.
struct GroupFloorItem
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool on MEMBER on)
    Q_PROPERTY(QString stateText MEMBER stateText)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue)
public:
    QString key;
    QString title;
    bool on = false; // the helper asks first
    QString stateText;
    QString accessibleName;
    QString accessibleValue;

    bool operator==(const GroupFloorItem &) const = default;
};
