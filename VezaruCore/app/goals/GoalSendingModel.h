#pragma once
#include "base/GadgetList.h"

#include <QObject>
#include <QString>

// One message of the person's still on its way, or that failed.
struct GoalSending
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString failure MEMBER failure)
public:
    QString key; // the message's id
    QString text;
    QString time; // "Sending", "Sent", or empty once it failed
    QString failure;

    bool operator==(const GoalSending &) const = default;
};

// A goal page's messages on their way; QML reads each whole as the role "message".
class GoalSendingModel : public GadgetList<GoalSending>
{
    Q_OBJECT

public:
    explicit GoalSendingModel(QObject *parent = nullptr) : GadgetList("message", parent) { }
};
