/*
 * Offers a line about last week, taken from the home payload, on Mondays while no other line is
 * showing, and emits `changed` when the stores, the payload or that flag move.
 */
#include "app/GoalCreateLines.h"

#include "app/AppModel.h"
#include "goals/CrewCopyDays.h"
#include "home/CrewCopy.h"

GoalCreateLines::GoalCreateLines(AppModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    Q_ASSERT(model);
    // The home store is made anew at each sign-in.
    connect(model, &AppModel::storesChanged, this, &GoalCreateLines::relink);
    relink();
}

void GoalCreateLines::relink()
{
    // Without this, a storesChanged that kept the same store would leave two links and emit
    // `changed` twice per value.
    disconnect(m_crew);
    if (CrewStore *home = m_model->crew())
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
    const CrewStore *home = m_model->crew();
    if (!home || !home->value())
        return {};
    const CrewPayload &payload = *home->value();
    if (!isMonday(payload.today))
        return {};
    return CrewCopy::lastWeekLine(payload.chief.lastWeek, payload.today).value_or(QString());
}
