#pragma once
#include <QObject>
#include <QString>

// A goal helper's face as the goal screens draw it: who, in which shape and
// colour, and the goal it helps with (said when faces are off).
struct GoalHelperFace
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString shape MEMBER shape)
    Q_PROPERTY(QString colour MEMBER colour)
    Q_PROPERTY(QString initial MEMBER initial)
    Q_PROPERTY(QString goalTitle MEMBER goalTitle)
public:
    QString name;
    QString shape;
    QString colour;
    QString initial;
    QString goalTitle;

    bool operator==(const GoalHelperFace &) const = default;
};
