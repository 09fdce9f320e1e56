#pragma once
#include "base/GadgetList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// A move a step row offers: a day it names, or the calendar to pick one.
// `kind` is a GoalsTabState::ChoiceKind.
struct GoalMoveChoice
{
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString sub MEMBER sub)
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(int kind MEMBER kind)
public:
    QString label;
    QString sub; // the day's short name; empty for the calendar
    QString day;
    int kind = 0; // Day

    bool operator==(const GoalMoveChoice &) const = default;
};

// One step of a plan card: its texts, the tap guard's keys and its moves.
struct GoalStepRow
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool done MEMBER done)
    Q_PROPERTY(QString meta MEMBER meta)
    Q_PROPERTY(QString spoken MEMBER spoken)
    Q_PROPERTY(QString tickName MEMBER tickName)
    Q_PROPERTY(QString tickLabel MEMBER tickLabel)
    Q_PROPERTY(QString moveName MEMBER moveName)
    Q_PROPERTY(QString doneKey MEMBER doneKey)
    Q_PROPERTY(QString moveKey MEMBER moveKey)
    Q_PROPERTY(QString rowId MEMBER rowId)
    Q_PROPERTY(QList<GoalMoveChoice> choices MEMBER choices)
    Q_PROPERTY(QStringList actions MEMBER actions)
public:
    QString key; // the step's id
    QString title;
    bool done = false;
    QString meta;
    QString spoken;
    QString tickName;
    QString tickLabel;
    QString moveName;
    QString doneKey;
    QString moveKey;
    QString rowId;
    QList<GoalMoveChoice> choices;
    QStringList actions; // the row's own accessibility actions, in order

    bool operator==(const GoalStepRow &) const = default;
};

// Open steps due in one stretch of time, under its heading.
struct GoalStepGroup
{
    Q_GADGET
    Q_PROPERTY(QString bucket MEMBER bucket)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool alert MEMBER alert)
    Q_PROPERTY(QList<GoalStepRow> rows MEMBER rows)
public:
    QString bucket;
    QString title;
    bool alert = false; // overdue
    QList<GoalStepRow> rows;

    bool operator==(const GoalStepGroup &) const = default;
};

// One plan card of the Goals tab.
struct GoalPlanCard
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString shortName MEMBER shortName)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QString progressLine MEMBER progressLine)
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(bool missed MEMBER missed)
    Q_PROPERTY(QList<GoalStepGroup> groups MEMBER groups)
    Q_PROPERTY(QList<GoalStepRow> done MEMBER done)
    Q_PROPERTY(int doneCount MEMBER doneCount)
    Q_PROPERTY(QString showDoneLabel MEMBER showDoneLabel)
public:
    QString key; // the goal's id
    QString title;
    QString shortName; // empty when it is the title
    QString summary;
    QString progressLine;
    double fraction = 0;
    bool missed = false;
    QList<GoalStepGroup> groups;
    QList<GoalStepRow> done;
    int doneCount = 0;
    QString showDoneLabel;

    bool operator==(const GoalPlanCard &) const = default;
};

// The Goals tab's plan cards; QML reads each whole as the role "card".
class GoalPlanCardsModel : public GadgetList<GoalPlanCard>
{
    Q_OBJECT

public:
    explicit GoalPlanCardsModel(QObject *parent = nullptr) : GadgetList("card", parent) { }
};
