/*
 * Derives a Monday line from the home payload on demand: nothing is cached, so each read of the
 * line checks the current payload. Session changes lead through relink to the current home store,
 * whose changes are passed on as the one signal both properties share.
 */
#include "app/goals/GoalCreateLines.h"

#include "app/goals/GoalsArea.h"
#include "goals/HomeCopyDays.h"
#include "home/HomeCopy.h"

GoalCreateLines::GoalCreateLines(GoalsArea *goals, QObject *parent) : QObject(parent)
{
    attach(goals);
}

void GoalCreateLines::attach(GoalsArea *goals)
{
    if (!goals || m_goals)
        return;
    m_goals = goals;
    // The home store is made anew at each sign-in.
    connect(goals, &GoalsArea::sessionChanged, this, &GoalCreateLines::relink);
    relink();
}

void GoalCreateLines::relink()
{
    // Dropping the old link first keeps one live connection; relinking to the same store would
    // otherwise announce each change twice.
    disconnect(m_crew);
    if (HomeStore *home = m_goals ? m_goals->home() : nullptr)
        m_crew = connect(home, &ResourceStoreBase::valueChanged, this, &GoalCreateLines::changed);
    Q_EMIT changed();
}

void GoalCreateLines::setOtherLineShowing(bool showing)
{
    if (showing == m_otherLineShowing)
        return;
    m_otherLineShowing = showing;
    Q_EMIT changed();
}

QString GoalCreateLines::mondayLine() const
{
    if (m_otherLineShowing)
        return {};
    const HomeStore *home = m_goals ? m_goals->home() : nullptr;
    if (!home || !home->value())
        return {};
    const HomePayload &payload = *home->value();
    if (!isMonday(payload.today))
        return {};
    return HomeCopy::lastWeekLine(payload.chief.lastWeek, payload.today).value_or(QString());
}
