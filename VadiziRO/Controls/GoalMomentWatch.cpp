#include "Controls/GoalMomentWatch.h"

#include "app/root/AppModel.h"

GoalMomentWatch::GoalMomentWatch(QObject *parent) : QObject(parent), m_model(AppModel::shared())
{
    if (m_model)
        connect(m_model, &AppModel::momentChanged, this, &GoalMomentWatch::momentChanged);
}

void GoalMomentWatch::setGoalId(const QString &id)
{
    if (m_goalId == id)
        return;
    m_goalId = id;
    Q_EMIT goalIdChanged();
}

void GoalMomentWatch::momentChanged()
{
    if (!m_model || !m_model->moment() || m_goalId.isEmpty())
        return;
    const GoalMoment &moment = *m_model->moment();
    if (moment.goalId != m_goalId)
        return;
    if (moment.kind != GoalMoment::Kind::halfway && moment.kind != GoalMoment::Kind::weekDone)
        return;
    ++m_glow;
    Q_EMIT glowChanged();
}
