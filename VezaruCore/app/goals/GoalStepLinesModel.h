#pragma once
#include "base/GadgetList.h"

#include <QObject>
#include <QString>

// One step under "Also late" or "Coming up" on a goal page.
struct GoalStepLine
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString stepId MEMBER stepId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool done MEMBER done)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(QString spoken MEMBER spoken)
public:
    QString key; // "late/" or "coming/", the goal's id and the step's
    QString stepId;
    QString title;
    bool done = false; // ticked on this page, about to leave
    QString line; // when, and whose
    QString spoken;

    bool operator==(const GoalStepLine &) const = default;
};

// A goal page's step rows of one list; QML reads each whole as the role "step".
class GoalStepLinesModel : public GadgetList<GoalStepLine>
{
    Q_OBJECT

public:
    explicit GoalStepLinesModel(QObject *parent = nullptr) : GadgetList("step", parent) { }
};
