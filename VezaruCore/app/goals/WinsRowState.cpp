/*
 * Boils the home payload down to the one Line the row shows, and emits changed() only when that
 * line differs from the last. attach() follows the area, relink() moves the store connection when
 * the session changes, and refresh() rebuilds the line from scratch on a new value or a passing
 * minute.
 */
#include "app/goals/WinsRowState.h"

#include "app/goals/GoalsArea.h"
#include "home/WinsShelf.h"

WinsRowState::WinsRowState(GoalsArea *goals, QObject *parent) : QObject(parent)
{
    attach(goals);
}

void WinsRowState::attach(GoalsArea *goals)
{
    if (!goals || m_goals)
        return;
    m_goals = goals;
    connect(goals, &GoalsArea::sessionChanged, this, &WinsRowState::relink);
    // "Latest" holds for seven days: the line follows the day turning.
    connect(goals, &GoalsArea::minute, this, &WinsRowState::refresh);
    relink();
}

void WinsRowState::relink()
{
    // Without this the row would keep hearing a former session's store, and relinking to the same
    // one would refresh twice per change.
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    if (HomeStore *home = m_goals ? m_goals->home() : nullptr)
        m_links << connect(home, &ResourceStoreBase::valueChanged, this, &WinsRowState::refresh);
    refresh();
}

void WinsRowState::refresh()
{
    Line line;
    const HomeStore *home = m_goals ? m_goals->home() : nullptr;
    if (home && home->value()) {
        const HomePayload &payload = *home->value();
        if (const auto made
            = WinsRowText::make(payload.counts.done, payload.counts.paused, payload.closed, payload.today)) {
            line.present = true;
            line.text = made->text;
            line.facesOn = payload.viewer.facesOn;
            for (const ClosedGoal &goal : payload.closed) {
                // latestGoalId is unset when the line names counts; the goal and helper fields
                // then stay empty.
                if (made->latestGoalId && goal.id == *made->latestGoalId) {
                    line.goalId = goal.id;
                    line.goalTitle = goal.title;
                    line.helperShape = HelperShapes::rawValue(goal.helper.shape);
                    line.helperColour = goal.helper.colour;
                    line.helperInitial = goal.helper.initial;
                    line.helperName = goal.helper.name;
                    break;
                }
            }
        }
    }
    if (line == m_line)
        return;
    m_line = line;
    Q_EMIT changed();
}

QString WinsRowState::label() const
{
    // replace() works in place, so it is run on a copy of the text.
    return QString(m_line.text).replace(QStringLiteral(" \u00b7 "), QStringLiteral(", "));
}

void WinsRowState::openSheet()
{
    if (m_goals)
        m_goals->showSheet(HomeSheet::of(HomeSheet::Kind::Wins));
}
