#pragma once
#include "base/GadgetList.h"

#include <QObject>
#include <QString>
#include <QStringList>

// One row of a goal's conversation. `kind` is a GoalPageState::MessageKind;
// a field a kind does not use stays empty.
struct GoalMessage
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString spoken MEMBER spoken)
    Q_PROPERTY(QString pid MEMBER pid)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QStringList choices MEMBER choices)
public:
    QString key;
    QString time;
    int kind = 0; // System
    QString text;
    QString spoken;
    QString pid; // a system line's draft that still waits for the person
    QString label; // a helper message's label
    QStringList choices; // the reply choices of the newest helper message

    bool operator==(const GoalMessage &) const = default;
};

// A goal page's conversation rows; QML reads each whole as the role "message".
class GoalMessagesModel : public GadgetList<GoalMessage>
{
    Q_OBJECT

public:
    explicit GoalMessagesModel(QObject *parent = nullptr) : GadgetList("message", parent) { }
};
