#pragma once
#include "base/GadgetList.h"

#include <QObject>
#include <QString>

// One row of a closed goal's read-only conversation.
struct GoalClosedMessage
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString header MEMBER header)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool sys MEMBER sys)
    Q_PROPERTY(bool mine MEMBER mine)
    Q_PROPERTY(QString spoken MEMBER spoken)
public:
    QString key; // the row's place in the thread
    QString header; // who wrote it; empty for a system line
    QString text;
    bool sys = false;
    bool mine = false;
    QString spoken;

    bool operator==(const GoalClosedMessage &) const = default;
};

// A closed goal's conversation, oldest first; QML reads each row whole as
// the role "message".
class GoalClosedMessagesModel : public GadgetList<GoalClosedMessage>
{
    Q_OBJECT

public:
    explicit GoalClosedMessagesModel(QObject *parent = nullptr) : GadgetList("message", parent) { }
};
