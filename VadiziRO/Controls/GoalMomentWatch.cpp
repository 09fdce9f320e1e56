/*
 * Listens to the window's moment feed and turns matching changes into a growing counter that views
 * can react to. The feed is taken once, at construction; without one the counter stays put.
 */
#include "Controls/GoalMomentWatch.h"

#include "app/common/GoalMomentFeed.h"
#include "app/common/ShownWindow.h"

GoalMomentWatch::GoalMomentWatch(QObject *parent) : QObject(parent), m_feed(ShownWindow::moments())
{
    if (m_feed)
        connect(m_feed, &GoalMomentFeed::momentChanged, this, &GoalMomentWatch::momentChanged);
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
    const std::optional<GoalMoment> shown = m_feed ? m_feed->moment() : std::nullopt;
    // An empty goal id matches nothing, not even a moment whose own id is empty.
    if (!shown || m_goalId.isEmpty())
        return;
    const GoalMoment &moment = *shown;
    if (moment.goalId != m_goalId)
        return;
    if (moment.kind != GoalMoment::Kind::halfway && moment.kind != GoalMoment::Kind::weekDone)
        return;
    ++m_glow;
    Q_EMIT glowChanged();
}
