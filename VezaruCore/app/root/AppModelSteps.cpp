// Step edits, which the goals area owns, and the reads and marks around them.
#include "app/account/AccountArea.h"
#include "app/root/AppModel.h"
#include "app/goals/GoalsArea.h"
#include "goals/Plan.h"

// Step edits and goal progress are passed to the goals area, and the celebration setting is read
// from the account area, so nothing is worked out here. The kept goal and the moment are the
// model's own fields, set together with their change signals.
QCoro::Task<bool> AppModel::setStepStatus(Plan plan, GoalTask step, QString status, bool announce,
                                          std::optional<QString> line)
{
    return m_goalsArea->setStepStatus(std::move(plan), std::move(step), std::move(status), announce, std::move(line));
}

QCoro::Task<> AppModel::moveStep(Plan plan, GoalTask step, QString day, std::optional<QString> text)
{
    return m_goalsArea->moveStep(std::move(plan), std::move(step), std::move(day), std::move(text));
}

GoalProgress AppModel::goalProgress(const QString &goalId) const
{
    return m_goalsArea->goalProgress(goalId);
}

QCoro::Task<> AppModel::refreshHome()
{
    if (!m_homeAvailable || !crew())
        co_return;
    QPointer<AppModel> self(this);
    co_await crew()->refresh(true, false);
    // The read can change whether the home layout applies, so that is settled at once, unless the
    // model went away during the wait.
    if (self)
        checkHomeAvailability();
}

void AppModel::setJustKept(const std::optional<QString> &goalId)
{
    assign(m_justKept, goalId, &AppModel::justKeptChanged);
}

void AppModel::setMoment(const std::optional<GoalMoment> &moment)
{
    assign(m_moment, moment, &AppModel::momentChanged);
}

bool AppModel::celebrationsOn() const
{
    return m_account->celebrationsOn();
}
