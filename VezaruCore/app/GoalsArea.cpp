#include "app/GoalsArea.h"

#include "app/AppModel.h"
#include "base/Spawn.h"

GoalsArea::GoalsArea(AppModel *model)
    : QObject(model), m_model(model), m_plans(new GoalPlansListModel(this)), m_steps(new GoalStepsListModel(this))
{
    connect(model, &AppModel::storesChanged, this, &GoalsArea::retarget);
    retarget();
}

void GoalsArea::retarget()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    ++m_generation;
    setBusy(false);
    setProblem({});
    if (GoalsStore *goals = m_model->goals())
        m_links << connect(goals, &ResourceStoreBase::valueChanged, this, &GoalsArea::refresh);
    refresh();
}

void GoalsArea::refresh()
{
    const GoalsStore *store = m_model->goals();
    const QList<Plan> plans = store && store->value() ? store->value()->goals : QList<Plan>();
    m_plans->apply(plans);
    QList<GoalTask> steps;
    for (const Plan &plan : plans) {
        if (plan.id == m_goalId) {
            steps = plan.tasks;
            break;
        }
    }
    m_steps->apply(std::move(steps));
}

void GoalsArea::setGoalId(const QString &goalId)
{
    if (goalId == m_goalId)
        return;
    m_goalId = goalId;
    refresh();
    Q_EMIT goalIdChanged();
}

void GoalsArea::openGoal(const QString &goalId)
{
    m_model->openGoal(goalId, false);
}

void GoalsArea::addStep(const QString &goalId, const QString &title, const QString &day)
{
    setProblem({});
    setBusy(true);
    spawn(runAddStep(this, m_generation, goalId, title, day));
}

QCoro::Task<> GoalsArea::runAddStep(QPointer<GoalsArea> self, int generation, QString goalId, QString title,
                                    QString day)
{
    const std::optional<QString> said = co_await self->m_model->addStep(goalId, std::move(title), std::move(day));
    // A session that ended meanwhile took its step with it.
    if (!self || self->m_generation != generation)
        co_return;
    self->setBusy(false);
    self->setProblem(said.value_or(QString()));
    Q_EMIT self->stepAdded(goalId, !said);
}

void GoalsArea::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void GoalsArea::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT problemChanged();
}
