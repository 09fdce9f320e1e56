#pragma once
#include "app/goals/GoalHelperFace.h"
#include "app/goals/GoalPageCards.h"
#include "home/ClosedGoalsListModel.h"

#include <QList>
#include <QObject>
#include <QString>

// What the goal sheets and a closed goal's page show, as values: each
// changes as a whole on its model's signal.

// Meeting the helper proposed for a new goal.
struct NewGoalMeet
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString setUpLine MEMBER setUpLine)
    Q_PROPERTY(QString goalTitle MEMBER goalTitle)
    Q_PROPERTY(QString body MEMBER body)
    Q_PROPERTY(QString reasonLine MEMBER reasonLine)
    Q_PROPERTY(QString keepLabel MEMBER keepLabel)
    Q_PROPERTY(QString tryAnother MEMBER tryAnother)
    Q_PROPERTY(bool showTryAnother MEMBER showTryAnother)
    Q_PROPERTY(QString exhaustedLine MEMBER exhaustedLine)
public:
    QString title;
    QString setUpLine;
    QString goalTitle;
    QString body;
    QString reasonLine;
    QString keepLabel;
    QString tryAnother;
    bool showTryAnother = false;
    QString exhaustedLine;

    bool operator==(const NewGoalMeet &) const = default;
};

// The goal being finished and its helper's face.
struct GoalFinishGoal
{
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString doneTitle MEMBER doneTitle)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(GoalHelperFace helper MEMBER helper)
public:
    bool present = false;
    QString title;
    QString doneTitle;
    QString kind;
    GoalHelperFace helper;

    bool operator==(const GoalFinishGoal &) const = default;
};

// A goal's settings: its helper and the closing answers' questions.
struct GoalSettingsGoal
{
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(bool facesOn MEMBER facesOn)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(GoalHelperFace helper MEMBER helper)
    Q_PROPERTY(int nameKey MEMBER nameKey)
    Q_PROPERTY(QString helperFor MEMBER helperFor)
    Q_PROPERTY(QString reasonLine MEMBER reasonLine)
    Q_PROPERTY(QString knowsHeader MEMBER knowsHeader)
    Q_PROPERTY(QString knows MEMBER knows)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(bool needsYou MEMBER needsYou)
    Q_PROPERTY(bool muted MEMBER muted)
    Q_PROPERTY(QString finishLabel MEMBER finishLabel)
    Q_PROPERTY(QString finishQuestion MEMBER finishQuestion)
    Q_PROPERTY(QString noQuestion MEMBER noQuestion)
    Q_PROPERTY(QString pauseQuestion MEMBER pauseQuestion)
    Q_PROPERTY(QString namesRule MEMBER namesRule)
    Q_PROPERTY(QString sheetTitle MEMBER sheetTitle)
public:
    bool present = false;
    bool facesOn = false;
    QString title;
    GoalHelperFace helper;
    int nameKey = 0; // moves when the name does
    QString helperFor;
    QString reasonLine;
    QString knowsHeader;
    QString knows;
    double progress = 0;
    bool needsYou = false;
    bool muted = false;
    QString finishLabel;
    QString finishQuestion;
    QString noQuestion;
    QString pauseQuestion;
    QString namesRule;
    QString sheetTitle;

    bool operator==(const GoalSettingsGoal &) const = default;
};

// The service's question before a rename it doubts; empty otherwise.
struct GoalRenameConfirm
{
    Q_GADGET
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString forceLabel MEMBER forceLabel)
    Q_PROPERTY(bool forceFirst MEMBER forceFirst)
public:
    QString message;
    QString forceLabel;
    bool forceFirst = false;

    bool operator==(const GoalRenameConfirm &) const = default;
};

// A finished or paused goal's page.
struct GoalClosedPage
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool finished MEMBER finished)
    Q_PROPERTY(bool facesOn MEMBER facesOn)
    Q_PROPERTY(GoalHelperFace helper MEMBER helper)
    Q_PROPERTY(QString closingLine MEMBER closingLine)
    Q_PROPERTY(bool hasPlan MEMBER hasPlan)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QList<GoalPlanSection> sections MEMBER sections)
    Q_PROPERTY(QString bottomLine MEMBER bottomLine)
public:
    QString title;
    bool finished = false;
    bool facesOn = false;
    GoalHelperFace helper;
    QString closingLine;
    bool hasPlan = false;
    QString summary;
    QList<GoalPlanSection> sections;
    QString bottomLine;

    bool operator==(const GoalClosedPage &) const = default;
};

// One year's shelf of plaques; the list lives as long as the sheet's model.
struct WinsShelfCard
{
    Q_GADGET
    Q_PROPERTY(QString year MEMBER year)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(ClosedGoalsListModel *plaques MEMBER plaques)
public:
    QString year;
    QString title;
    ClosedGoalsListModel *plaques = nullptr;

    bool operator==(const WinsShelfCard &) const = default;
};

// The add-step sheet of a goal: its lines and the days it offers.
struct GoalAddStep
{
    Q_GADGET
    Q_PROPERTY(QString goalName MEMBER goalName)
    Q_PROPERTY(QString yourGoal MEMBER yourGoal)
    Q_PROPERTY(QString addedTo MEMBER addedTo)
    Q_PROPERTY(QString backTo MEMBER backTo)
    Q_PROPERTY(QString onlyYou MEMBER onlyYou)
    Q_PROPERTY(bool hasPlan MEMBER hasPlan)
    Q_PROPERTY(QString today MEMBER today)
    Q_PROPERTY(QList<GoalDayChoice> dayChoices MEMBER dayChoices)
public:
    QString goalName;
    QString yourGoal;
    QString addedTo;
    QString backTo;
    QString onlyYou;
    bool hasPlan = false;
    QString today;
    QList<GoalDayChoice> dayChoices;

    bool operator==(const GoalAddStep &) const = default;
};

// The Goals tab's move dialog: the step and the day its calendar opens on.
struct GoalMoveDay
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString day MEMBER day)
public:
    QString title;
    QString day;

    bool operator==(const GoalMoveDay &) const = default;
};

// The Goals tab's add dialog: the plan's short name over it and today.
struct GoalAddTask
{
    Q_GADGET
    Q_PROPERTY(QString eyebrow MEMBER eyebrow)
    Q_PROPERTY(QString today MEMBER today)
public:
    QString eyebrow;
    QString today;

    bool operator==(const GoalAddTask &) const = default;
};
