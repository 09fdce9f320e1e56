#pragma once
#include <QObject>
#include <QString>

// A kind of group offered when one is made: its chip's title and the
// purpose picking it fills in.
struct GroupKind
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString purpose MEMBER purpose)
public:
    QString id;
    QString title;
    QString purpose; // may be empty

    bool operator==(const GroupKind &) const = default;
};
