#pragma once
#include "app/goals/GoalDayChoice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The goal page's cards and lines as values: each changes as a whole on its
// page signal, so a view binds to its fields like to any property.

// The title, due, progress and status lines and the face's state.
struct GoalPageHeader
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString dueLine MEMBER dueLine)
    Q_PROPERTY(QString dueSpoken MEMBER dueSpoken)
    Q_PROPERTY(QString progressLine MEMBER progressLine)
    Q_PROPERTY(QString doneWhen MEMBER doneWhen)
    Q_PROPERTY(QString statusWord MEMBER statusWord)
    Q_PROPERTY(bool statusNeeds MEMBER statusNeeds)
    Q_PROPERTY(QString statusSymbol MEMBER statusSymbol)
    Q_PROPERTY(QString weeks MEMBER weeks)
    Q_PROPERTY(QString weeksSpoken MEMBER weeksSpoken)
    Q_PROPERTY(QString members MEMBER members)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(int doneCount MEMBER doneCount)
    Q_PROPERTY(bool needsYou MEMBER needsYou)
    Q_PROPERTY(bool muted MEMBER muted)
    Q_PROPERTY(bool introShown MEMBER introShown)
    Q_PROPERTY(bool celebrating MEMBER celebrating)
    Q_PROPERTY(QString finishQuestion MEMBER finishQuestion)
public:
    QString title;
    QString dueLine;
    QString dueSpoken;
    QString progressLine;
    QString doneWhen;
    QString statusWord;
    bool statusNeeds = false;
    QString statusSymbol;
    QString weeks;
    QString weeksSpoken;
    QString members;
    double progress = 0;
    int doneCount = -1; // -1 before a goal is read: no roll for the first count
    bool needsYou = false;
    bool muted = false;
    bool introShown = true; // no first-note pulse before a goal is read
    bool celebrating = false;
    QString finishQuestion;

    bool operator==(const GoalPageHeader &) const = default;
};

// A step the helper would hand to another goal.
struct GoalGuardHandoff
{
    Q_GADGET
    Q_PROPERTY(QString hid MEMBER hid)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(QString why MEMBER why)
    Q_PROPERTY(bool canApprove MEMBER canApprove)
    Q_PROPERTY(QString reason MEMBER reason)
public:
    QString hid;
    QString line;
    QString why;
    bool canApprove = false;
    QString reason; // why it cannot be approved

    bool operator==(const GoalGuardHandoff &) const = default;
};

// The guardrails: a budget pause, hand-offs and the latest events.
struct GoalPageGuard
{
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(bool paused MEMBER paused)
    Q_PROPERTY(QString budgetLine MEMBER budgetLine)
    Q_PROPERTY(QString raiseLabel MEMBER raiseLabel)
    Q_PROPERTY(QList<GoalGuardHandoff> handoffs MEMBER handoffs)
    Q_PROPERTY(QStringList events MEMBER events)
public:
    bool shown = false;
    bool paused = false;
    QString budgetLine;
    QString raiseLabel;
    QList<GoalGuardHandoff> handoffs;
    QStringList events;

    bool operator==(const GoalPageGuard &) const = default;
};

// The helper's first note, in its own card until the introduction is shown.
struct GoalPageFirstNote
{
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString eyebrow MEMBER eyebrow)
    Q_PROPERTY(QString text MEMBER text)
public:
    bool shown = false;
    QString eyebrow;
    QString text;

    bool operator==(const GoalPageFirstNote &) const = default;
};

// The top card. `kind` is a GoalPageState::TopKind and `sideAction` a
// GoalPageState::SideAction; a field a kind does not use stays empty.
struct GoalPageTop
{
    Q_GADGET
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(QString eyebrow MEMBER eyebrow)
    Q_PROPERTY(bool hasContent MEMBER hasContent)
    Q_PROPERTY(QString pid MEMBER pid)
    Q_PROPERTY(QString stepId MEMBER stepId)
    Q_PROPERTY(QString headline MEMBER headline)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(QString lineSpoken MEMBER lineSpoken)
    Q_PROPERTY(QString mainLabel MEMBER mainLabel)
    Q_PROPERTY(QString mainSpoken MEMBER mainSpoken)
    Q_PROPERTY(QString mainToast MEMBER mainToast)
    Q_PROPERTY(QString sideLabel MEMBER sideLabel)
    Q_PROPERTY(int sideAction MEMBER sideAction)
    Q_PROPERTY(bool pickerOpen MEMBER pickerOpen)
    Q_PROPERTY(bool met MEMBER met)
    Q_PROPERTY(bool reached MEMBER reached)
public:
    int kind = 5; // None
    QString eyebrow;
    bool hasContent = false;
    QString pid;
    QString stepId;
    QString headline;
    QString line;
    QString lineSpoken;
    QString mainLabel;
    QString mainSpoken;
    QString mainToast;
    QString sideLabel;
    int sideAction = 1; // AnotherDay: the day picker
    bool pickerOpen = false;
    bool met = false;
    bool reached = false;

    bool operator==(const GoalPageTop &) const = default;
};

// One step of the whole plan.
struct GoalPlanLine
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString details MEMBER details)
    Q_PROPERTY(QString spoken MEMBER spoken)
public:
    QString key;
    QString title;
    QString details;
    QString spoken;

    bool operator==(const GoalPlanLine &) const = default;
};

// The whole plan's steps under one heading.
struct GoalPlanSection
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QList<GoalPlanLine> rows MEMBER rows)
public:
    QString title;
    QList<GoalPlanLine> rows;

    bool operator==(const GoalPlanSection &) const = default;
};

// The coming-up section and the whole plan under it.
struct GoalPagePlan
{
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(bool hasLate MEMBER hasLate)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(bool addStep MEMBER addStep)
    Q_PROPERTY(bool hasPlan MEMBER hasPlan)
    Q_PROPERTY(QList<GoalPlanSection> sections MEMBER sections)
    Q_PROPERTY(QList<GoalDayChoice> dayChoices MEMBER dayChoices)
public:
    bool shown = false;
    bool hasLate = false;
    QString note;
    bool addStep = false;
    bool hasPlan = false;
    QList<GoalPlanSection> sections;
    QList<GoalDayChoice> dayChoices;

    bool operator==(const GoalPagePlan &) const = default;
};

// The fold over earlier messages.
struct GoalPageFold
{
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)
public:
    bool shown = false;
    QString label;
    QString value;

    bool operator==(const GoalPageFold &) const = default;
};

// The writing line under the messages; `kind` is a GoalPageState::WritingKind.
struct GoalPageWriting
{
    Q_GADGET
    Q_PROPERTY(int kind MEMBER kind)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString askAgain MEMBER askAgain)
    Q_PROPERTY(QString askLabel MEMBER askLabel)
public:
    int kind = 0; // Idle
    QString text;
    QString askAgain; // the words the button sends again
    QString askLabel;

    bool operator==(const GoalPageWriting &) const = default;
};

// The conversation's foot: the new-messages pill, the composer's placeholder
// and the wait line; `waitKind` is a GoalPageState::WaitKind.
struct GoalPageFoot
{
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(int unread MEMBER unread)
    Q_PROPERTY(QString pill MEMBER pill)
    Q_PROPERTY(QString pillSpoken MEMBER pillSpoken)
    Q_PROPERTY(QString placeholder MEMBER placeholder)
    Q_PROPERTY(QString goalTitle MEMBER goalTitle)
    Q_PROPERTY(int waitKind MEMBER waitKind)
    Q_PROPERTY(QString waitText MEMBER waitText)
    Q_PROPERTY(QString askText MEMBER askText)
    Q_PROPERTY(QString askLabel MEMBER askLabel)
public:
    bool shown = false;
    int unread = 0;
    QString pill;
    QString pillSpoken;
    QString placeholder;
    QString goalTitle;
    int waitKind = 0; // NoWait
    QString waitText;
    QString askText;
    QString askLabel;

    bool operator==(const GoalPageFoot &) const = default;
};

// Where a question scroll lands: a message row by its key, or the end of the
// conversation (`bottom`).
struct GoalScrollTarget
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(bool bottom MEMBER bottom)
public:
    QString key;
    bool bottom = false;

    bool operator==(const GoalScrollTarget &) const = default;
};
