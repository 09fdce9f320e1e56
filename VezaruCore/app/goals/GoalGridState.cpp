/*
 * Builds the goal grid by joining two sources: the held list gives the order, the home payload
 * gives the content. Held-list changes, store changes and the area's minute signal all lead to
 * rebuild, which recomputes the flags, entries and texts together and announces them with one
 * signal. A session change goes through relink first, since the stores belong to the session. The
 * layout depends only on the list choice and text step, so it has its own signal and needs no
 * rebuild.
 */
#include "app/goals/GoalGridState.h"

#include "app/goals/GoalsArea.h"
#include "goals/HelperIdentity.h"
#include "goals/NewGoalOutcome.h"
#include "home/HomeCopy.h"
#include "home/HomeGoalsListModel.h"

#include <algorithm>

GoalGridState::GoalGridState(GoalsArea *area, const HomeGoalsListModel *held, QObject *parent)
    : QObject(parent), m_goals(new GoalGridEntriesModel(this))
{
    // Both sources are needed to attach; with either absent, rebuild fills in the labels for an
    // empty grid.
    if (area && held)
        attach(area, held);
    else
        rebuild();
}

void GoalGridState::attach(GoalsArea *area, const HomeGoalsListModel *held)
{
    if (!area || !held || m_area)
        return;
    m_area = area;
    m_held = held;
    connect(area, &GoalsArea::sessionChanged, this, &GoalGridState::relink);
    connect(area, &GoalsArea::minute, this, &GoalGridState::rebuild);
    // The goals stand in the order the home page holds still while it is looked at.
    connect(held, &QAbstractItemModel::rowsInserted, this, &GoalGridState::rebuild);
    connect(held, &QAbstractItemModel::rowsRemoved, this, &GoalGridState::rebuild);
    connect(held, &QAbstractItemModel::rowsMoved, this, &GoalGridState::rebuild);
    connect(held, &QAbstractItemModel::modelReset, this, &GoalGridState::rebuild);
    connect(held, &QAbstractItemModel::dataChanged, this, &GoalGridState::rebuild);
    relink();
}

void GoalGridState::relink()
{
    // Old store links are cut before new ones are made; linking the same store twice would run
    // rebuild twice per change. The held-list and minute connections are made once in attach and
    // stay.
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    if (!m_area) {
        rebuild();
        return;
    }
    if (HomeStore *crew = m_area->home())
        m_links << connect(crew, &ResourceStoreBase::valueChanged, this, &GoalGridState::rebuild);
    // A tick moves the cell's ring before the home payload follows.
    if (GoalsStore *goals = m_area->goals())
        m_links << connect(goals, &ResourceStoreBase::valueChanged, this, &GoalGridState::rebuild);
    rebuild();
}

void GoalGridState::setAsList(bool asList)
{
    if (asList == m_asList)
        return;
    m_asList = asList;
    Q_EMIT layoutChanged();
}

void GoalGridState::setTextStep(int raw)
{
    // A raw step that names no size is pulled to the nearer end: -1 becomes xSmall, while a number
    // past the largest becomes accessibility5.
    const TextSizeStep step
        = TextSizeSteps::fromRaw(raw).value_or(raw < 0 ? TextSizeStep::xSmall : TextSizeStep::accessibility5);
    if (step == m_textStep)
        return;
    m_textStep = step;
    Q_EMIT layoutChanged();
}

GoalGridState::Layout GoalGridState::layoutFor(bool asList, TextSizeStep step)
{
    // Choosing the list overrides the text size; otherwise the size decides, and it may lead to
    // the list as well.
    switch (asList ? GoalGridLayout::list : goalGridLayout(step)) {
    case GoalGridLayout::three:
        return Layout::Three;
    case GoalGridLayout::two:
        return Layout::Two;
    case GoalGridLayout::list:
        break;
    }
    return Layout::List;
}

QString GoalGridState::tileText(qint64 goals, bool atMax)
{
    // The cap is tested before the count, so 5 goals at the cap give "5 goals"; below it, 0 gives
    // "Your first goal" and 3 gives "New goal".
    if (atMax)
        return QString::number(goals) + QStringLiteral(" goals");
    return goals == 0 ? QStringLiteral("Your first goal") : QStringLiteral("New goal");
}

GoalGridEntry GoalGridState::entry(const HomeGoal &goal, const QString &today) const
{
    // Progress is asked of the area by id, separately from the delivered goal, so cell and row may
    // differ for a while after a tick.
    const GoalProgress shown = m_area->goalProgress(goal.id);
    const GoalStatus::Case kind = goal.status.kind;
    GoalGridEntry entry;
    entry.key = goal.id;
    entry.title = goal.title;
    entry.helperName = goal.helper.name;
    entry.helperShape = HelperShapes::rawValue(goal.helper.shape);
    entry.helperColour = goal.helper.colour;
    entry.helperInitial = goal.helper.initial;
    entry.statusWord = goal.status.word();
    entry.statusSymbol = GoalStatus::symbol(kind);
    entry.needsYou = kind == GoalStatus::Case::needs;
    entry.paused = kind == GoalStatus::Case::paused;
    entry.done = kind == GoalStatus::Case::done;
    // A cell draws the progress as it stands now; a row as delivered.
    entry.cellFraction = std::clamp(shown.fraction, 0.0, 1.0);
    entry.cellMuted = shown.state == u"missed";
    // Clamping keeps the drawn share within 0 to 1: a delivered 1.2 is drawn as a full 1.
    entry.rowFraction = std::clamp(goal.progress.fraction, 0.0, 1.0);
    entry.rowMuted = goal.progress.state == u"missed";
    entry.dueLine = HomeCopy::dueLine(goal.dueDate, QString(), today, false);
    entry.summary = HomeCopy::goalSummary(goal, m_facesOn, today);
    return entry;
}

void GoalGridState::rebuild()
{
    const HomeStore *store = m_area && m_held ? m_area->home() : nullptr;
    const HomePayload *payload = store && store->value() ? &*store->value() : nullptr;
    const QString today = payload ? m_area->clock().today() : QString();
    // Without a payload, faces count as on. This must be set before the entries are built, because
    // entry passes it to the spoken summary.
    m_facesOn = !payload || payload->viewer.facesOn;
    // Reaching the cap is enough: 5 active of 5 blocks a new goal, and so would 6 of 5.
    m_atMax = payload && payload->counts.active >= payload->counts.max;
    m_firstLaunch = payload && payload->chief.firstLaunch.has_value();
    QList<GoalGridEntry> entries;
    if (payload) {
        // The held order names only goals the payload still holds.
        QList<HomeGoal> shown = m_held->rows();
        // An empty held list falls back to the payload's own order, so delivered goals still show.
        if (shown.isEmpty())
            shown = payload->goals;
        // Each goal is looked up again by id, so its entry shows the payload's current content
        // rather than the held copy, and a row the payload no longer has is skipped.
        for (const HomeGoal &goal : std::as_const(shown))
            if (const HomeGoal *fresh = payload->goal(goal.id))
                entries << entry(*fresh, today);
    }
    // The entries go in before the label is made, since the label counts the model's rows.
    m_goals->apply(std::move(entries));
    m_tileLabel = tileText(m_goals->rowCount(), m_atMax);
    // The new-goal sheet's sentence at the cap: the same words.
    m_fullNote = NewGoalOutcome::fullText(payload ? payload->owner.cos : QString(),
                                          payload ? payload->counts.max : HomeCounts().max);
    Q_EMIT changed();
}

bool GoalGridState::newGoal()
{
    // The cap is the one last computed by rebuild. False also comes back when no area is attached,
    // and in both cases no sheet is opened.
    if (m_atMax || !m_area)
        return false;
    m_area->openNewGoal();
    return true;
}

void GoalGridState::openGoal(const QString &goalId)
{
    if (m_area)
        m_area->zoomToGoal(goalId);
}
