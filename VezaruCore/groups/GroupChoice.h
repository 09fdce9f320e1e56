#pragma once
#include <QObject>
#include <QString>

// One option a group form offers in a segmented choice or a menu: a role, a
// helper's kind or how far a helper acts alone, as its number and its title.
struct GroupChoice
{
    Q_GADGET
    Q_PROPERTY(int value MEMBER value)
    Q_PROPERTY(QString title MEMBER title)
public:
    int value = 0;
    QString title;

    bool operator==(const GroupChoice &) const = default;
};
