#pragma once
#include "goals/GoalPlansListModel.h"
#include "goals/GoalStepsListModel.h"

#include <QCoroTask>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class AppModel;

// What the goal screens see: every goal's plan, the steps of the goal on
// screen (`goalId`), and adding a step. Lives as long as the model; the lists
// follow whichever session is wired and empty at sign-out.
class GoalsArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GoalPlansListModel *plans READ plans CONSTANT)
    Q_PROPERTY(GoalStepsListModel *steps READ steps CONSTANT)
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    explicit GoalsArea(AppModel *model);

    GoalPlansListModel *plans() const { return m_plans; }
    GoalStepsListModel *steps() const { return m_steps; }
    QString goalId() const { return m_goalId; }
    void setGoalId(const QString &goalId);
    bool busy() const { return m_busy; }
    QString problem() const { return m_problem; }

    // Shows the goal's page.
    Q_INVOKABLE void openGoal(const QString &goalId);
    // Adds a step to the goal ("yyyy-MM-dd" or empty for no day); `stepAdded` tells how it went.
    Q_INVOKABLE void addStep(const QString &goalId, const QString &title, const QString &day);

    // Goal pages on screen, counted per goal: the goal's thread is polled
    // while at least one shows it, so a page leaving never stops the polling
    // of a page of the same goal that came meanwhile.
    void pageShown(const QString &goalId);
    void pageHidden(const QString &goalId);
    int pagesShowing(const QString &goalId) const { return m_pages.value(goalId); }

    // What the add-step sheet shows for a goal: its name, the lines around the
    // form, today's day and the three nearby days ({day, label}).
    Q_INVOKABLE QVariantMap addStepInfo(const QString &goalId) const;
    // The preview's details: "No day", "Today" or "Fri, Mar 6", then " · yours".
    Q_INVOKABLE QString addStepDetails(const QString &day) const;
    // Today's day in the person's zone.
    Q_INVOKABLE QString today() const;
    // A month of the day picker's calendar, `offset` months from today's:
    // {title, cells: [{day, number, inMonth, enabled}]}, six weeks from Sunday;
    // days before today (in the person's zone) are not enabled.
    Q_INVOKABLE QVariantMap calendarMonth(int offset) const;

Q_SIGNALS:
    void goalIdChanged();
    void busyChanged();
    void problemChanged();
    void stepAdded(const QString &goalId, bool ok);

private:
    void retarget();
    void refresh();
    void setBusy(bool busy);
    void setProblem(const QString &problem);
    static QCoro::Task<> runAddStep(QPointer<GoalsArea> self, int generation, QString goalId, QString title,
                                    QString day);

    AppModel *const m_model;
    GoalPlansListModel *const m_plans;
    GoalStepsListModel *const m_steps;
    QList<QMetaObject::Connection> m_links;
    QString m_goalId;
    bool m_busy = false;
    QString m_problem;
    int m_generation = 0;
    QHash<QString, int> m_pages;
};
