#pragma once
#include "base/GadgetList.h"

#include <QObject>
#include <QString>

// One goal of the home grid: face, ring, status word, due line and the
// spoken summary. A cell draws the progress as it stands now; a row as delivered.
struct GoalGridEntry
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString helperName MEMBER helperName)
    Q_PROPERTY(QString helperShape MEMBER helperShape)
    Q_PROPERTY(QString helperColour MEMBER helperColour)
    Q_PROPERTY(QString helperInitial MEMBER helperInitial)
    Q_PROPERTY(QString statusWord MEMBER statusWord)
    Q_PROPERTY(QString statusSymbol MEMBER statusSymbol)
    Q_PROPERTY(bool needsYou MEMBER needsYou)
    Q_PROPERTY(bool paused MEMBER paused)
    Q_PROPERTY(bool done MEMBER done)
    Q_PROPERTY(double cellFraction MEMBER cellFraction)
    Q_PROPERTY(bool cellMuted MEMBER cellMuted)
    Q_PROPERTY(double rowFraction MEMBER rowFraction)
    Q_PROPERTY(bool rowMuted MEMBER rowMuted)
    Q_PROPERTY(QString dueLine MEMBER dueLine)
    Q_PROPERTY(QString summary MEMBER summary)
public:
    QString key; // the goal's id
    QString title;
    QString helperName;
    QString helperShape;
    QString helperColour;
    QString helperInitial;
    QString statusWord;
    QString statusSymbol;
    bool needsYou = false;
    bool paused = false;
    bool done = false;
    double cellFraction = 0;
    bool cellMuted = false;
    double rowFraction = 0;
    bool rowMuted = false;
    QString dueLine;
    QString summary;

    bool operator==(const GoalGridEntry &) const = default;
};

// The home grid's goals in the order the home page holds; QML reads each
// whole as the role "goal".
class GoalGridEntriesModel : public GadgetList<GoalGridEntry>
{
    Q_OBJECT

public:
    explicit GoalGridEntriesModel(QObject *parent = nullptr) : GadgetList("goal", parent) { }
};
