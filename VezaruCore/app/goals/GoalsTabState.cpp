/*
 * Turns the goals store's plans into the cards the tab draws, and sends ticks, moves and new steps
 * back through the area. A change in either store, the area's minute signal or a new session leads
 * to rebuild, which makes all cards anew and hands them to the card model. The actions alter no
 * card themselves: they look up plan and step by id, pass copies to a coroutine, and the rows
 * change with a later rebuild. relink ties the tab to the current session's stores and raises a
 * generation count that tells a late add reply from a current one. Without an area, lookups are
 * empty and actions do nothing.
 */
#include "app/goals/GoalsTabState.h"

#include "app/goals/GoalsArea.h"
#include "base/ISODates.h"
#include "base/Spawn.h"
#include "goals/GoalSchedule.h"
#include "home/HomeCopy.h"

#include <algorithm>

namespace {

const QString archivedState = QStringLiteral("archived");

// Gives for example "done/p1/t2". The rows carry these keys and the tap guard is asked with the
// same ones, so both sides must build them here.
QString stepKey(const char *verb, const QString &planId, const QString &taskId)
{
    return QLatin1String(verb) + u'/' + planId + u'/' + taskId;
}

// An empty day makes a choice with no date text and no day key, which is what the calendar choice
// needs.
GoalMoveChoice dayChoice(const QString &label, const QString &day, GoalsTabState::ChoiceKind kind)
{
    return {label, day.isEmpty() ? QString() : ISODates::shortDay(day), day, int(kind)};
}

} // namespace

// Both branches end in relink, so the card model has been filled, if only with an empty list, when
// construction ends.
GoalsTabState::GoalsTabState(GoalsArea *goals, QObject *parent)
    : QObject(parent), m_cards(new GoalPlanCardsModel(this))
{
    if (goals)
        attach(goals);
    else
        relink();
}

void GoalsTabState::attach(GoalsArea *goals)
{
    // m_goals is a QPointer, so once the held area is destroyed this test lets another one in.
    if (!goals || m_goals)
        return;
    m_goals = goals;
    connect(goals, &GoalsArea::sessionChanged, this, &GoalsTabState::relink);
    // The minute signal lets groups and day labels move on when the date changes, even if no store
    // does.
    connect(goals, &GoalsArea::minute, this, &GoalsTabState::rebuild);
    relink();
}

QString GoalsTabState::clockToday() const
{
    return m_goals ? m_goals->clock().today() : QString();
}

ResourceStoreBase *GoalsTabState::store() const
{
    return m_goals ? m_goals->goals() : nullptr;
}

// Runs on attach and on every session change. Old links go first; otherwise a store from the
// earlier session could still trigger rebuilds.
void GoalsTabState::relink()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // A runAdd still waiting sees the changed number and returns without touching m_adding, so the
    // flag has to be reset here or the add dialog would stay busy.
    ++m_generation;
    if (m_adding || !m_addProblem.isEmpty()) {
        m_adding = false;
        m_addProblem.clear();
        Q_EMIT addingChanged();
    }
    if (GoalsStore *goals = m_goals ? m_goals->goals() : nullptr)
        m_links << connect(goals, &ResourceStoreBase::valueChanged, this, &GoalsTabState::rebuild);
    // The home goal's progress is the bar's starting point.
    if (HomeStore *crew = m_goals ? m_goals->home() : nullptr)
        m_links << connect(crew, &ResourceStoreBase::valueChanged, this, &GoalsTabState::rebuild);
    Q_EMIT storeChanged();
    rebuild();
}

void GoalsTabState::rebuild()
{
    // Set before the cards are made, because card() reads m_today; all cards of one pass then
    // share the same day even if midnight falls in between.
    m_today = clockToday();
    const GoalsStore *store = m_goals ? m_goals->goals() : nullptr;
    QList<GoalPlanCard> cards;
    // With no store or no value yet the list stays empty, and applying it clears the cards of an
    // earlier session.
    if (store && store->value()) {
        for (const Plan &plan : store->value()->goals) {
            if (plan.goal.state != archivedState)
                cards << card(plan);
        }
    }
    m_cards->apply(std::move(cards));
    Q_EMIT cardsChanged();
}

// Uses m_goals unchecked: rebuild calls it only with a store it got from that area.
GoalPlanCard GoalsTabState::card(const Plan &plan) const
{
    const GoalProgress progress = m_goals->goalProgress(plan.id);
    const QString progressLine = HomeCopy::progressLine(progress, QString(), false);
    QStringList summary;
    // Empty parts are skipped so that the join leaves no stray separator, as for a goal without a
    // due date title.
    for (const QString &part : {progressLine, GoalSchedule::dateTitle(plan.goal.dueDate, m_today)}) {
        if (!part.isEmpty())
            summary << part;
    }
    GoalPlanCard card;
    for (const GoalTask &step : plan.tasks) {
        // Done steps keep the plan's order and always show their day, having no day group above
        // them. A step that is neither done nor open appears nowhere on the card.
        if (step.status == u"done")
            card.done << stepRow(plan, step, m_today, true);
    }
    card.key = plan.id;
    card.title = plan.goal.title;
    // Left empty when it equals the title, so the card does not get the same name twice.
    card.shortName = plan.goal.shortName == plan.goal.title ? QString() : plan.goal.shortName;
    card.summary = summary.join(HomeCopy::separator);
    card.progressLine = progressLine;
    // Keeps the bar inside its track: 1.2 becomes 1.0 and -0.1 becomes 0.0.
    card.fraction = std::clamp(progress.fraction, 0.0, 1.0);
    card.missed = progress.state == u"missed";
    card.groups = groups(plan, m_today);
    card.doneCount = int(card.done.size());
    card.showDoneLabel = QStringLiteral("Show %1 done").arg(card.done.size());
    return card;
}

QList<GoalStepGroup> GoalsTabState::groups(const Plan &plan, const QString &today)
{
    QList<GoalTask> open;
    for (const GoalTask &step : plan.tasks) {
        if (step.status == u"open")
            open << step;
    }
    // ISO days compare correctly as text: "2026-12-09" comes before "2026-12-14". Steps on the
    // same day go by title, and equal titles keep the plan's order.
    std::stable_sort(open.begin(), open.end(), [](const GoalTask &a, const GoalTask &b) {
        if (a.day != b.day)
            return a.day < b.day;
        return a.title < b.title;
    });
    QList<GoalStepGroup> out;
    // allBuckets sets the order of the groups, and within each one the sorted order of the steps
    // is kept. Buckets without steps are left out.
    for (const GoalSchedule::Bucket bucket : GoalSchedule::allBuckets()) {
        // Rows under the today heading leave out the day, which the heading already gives.
        const bool showDay = bucket != GoalSchedule::Bucket::today;
        QList<GoalStepRow> rows;
        for (const GoalTask &step : std::as_const(open)) {
            if (GoalSchedule::bucket(step.day, today) == bucket)
                rows << stepRow(plan, step, today, showDay);
        }
        if (rows.isEmpty())
            continue;
        out << GoalStepGroup{GoalSchedule::rawValue(bucket), GoalSchedule::title(bucket),
                             bucket == GoalSchedule::Bucket::overdue, rows};
    }
    return out;
}

QString GoalsTabState::metaLine(const GoalTask &step, const QString &today, bool showDay)
{
    QStringList parts;
    // Text that is not a day key is left out and never shown raw. With showDay, a step due today
    // for 45 minutes with Jonas gives "Today", "45 min" and "with Jonas".
    if (showDay && ISODates::isDay(step.day))
        parts << (step.day == today ? QStringLiteral("Today") : ISODates::shortDay(step.day));
    // Tests whether an estimate exists, not its size: an estimate of 0 still reads "0 min".
    if (step.estimate)
        parts << QString::number(*step.estimate) + QStringLiteral(" min");
    if (step.assignee && !step.assignee->name.isEmpty())
        parts << QStringLiteral("with ") + step.assignee->name;
    return parts.join(HomeCopy::separator);
}

GoalStepRow GoalsTabState::stepRow(const Plan &plan, const GoalTask &step, const QString &today, bool showDay)
{
    const bool done = step.status == u"done";
    const QString meta = metaLine(step, today, showDay);
    QStringList spoken{done ? QStringLiteral("Done: ") + step.title : step.title};
    if (!meta.isEmpty())
        spoken << meta;
    const QString tomorrow = ISODates::day(today, 1);
    // The day after the current week's end, counted from today and not from the step's own day.
    const QString monday = ISODates::day(GoalSchedule::weekEnd(today), 1);
    GoalStepRow row;
    // A choice that would leave the step where it is gets dropped: a step due today is offered
    // tomorrow, next week and the calendar. The calendar choice is there for every step.
    if (step.day != today)
        row.choices << dayChoice(QStringLiteral("Today"), today, ChoiceKind::Day);
    if (step.day != tomorrow)
        row.choices << dayChoice(QStringLiteral("Tomorrow"), tomorrow, ChoiceKind::Day);
    if (step.day != monday)
        row.choices << dayChoice(QStringLiteral("Next week"), monday, ChoiceKind::Day);
    row.choices << dayChoice(QStringLiteral("Pick a day"), QString(), ChoiceKind::Pick);
    row.key = step.id;
    row.title = step.title;
    row.done = done;
    row.meta = meta;
    row.spoken = spoken.join(QStringLiteral(", "));
    row.tickName = (done ? QStringLiteral("Mark not done: ") : QStringLiteral("Mark done: ")) + step.title;
    row.tickLabel = done ? QStringLiteral("Mark not done") : QStringLiteral("Mark done");
    row.moveName = QStringLiteral("Move ") + step.title + QStringLiteral(" to another day");
    row.doneKey = stepKey("done", plan.id, step.id);
    row.moveKey = stepKey("move", plan.id, step.id);
    row.rowId = stepKey("task", plan.id, step.id);
    // These texts come back as the name in rowAction, which compares them literally. Changing a
    // tick label here without changing it there would make the action do nothing.
    row.actions = {row.tickLabel, moveTomorrowText, moveAnotherText};
    return row;
}

std::optional<Plan> GoalsTabState::plan(const QString &planId) const
{
    return m_goals ? m_goals->goalPlan(planId) : std::nullopt;
}

// Looks in the area's current plan, not in the drawn row, so a step removed since the last draw
// gives nullopt.
std::optional<GoalTask> GoalsTabState::step(const QString &planId, const QString &taskId) const
{
    const std::optional<Plan> found = plan(planId);
    if (!found)
        return std::nullopt;
    for (const GoalTask &task : found->tasks) {
        if (task.id == taskId)
            return task;
    }
    return std::nullopt;
}

void GoalsTabState::toggleDone(const QString &planId, const QString &taskId)
{
    const std::optional<Plan> found = plan(planId);
    const std::optional<GoalTask> task = step(planId, taskId);
    if (!found || !task)
        return;
    // Asked only once plan and step are found. A found plan also proves m_goals is set, since
    // plan() gives nullopt without it.
    if (!m_goals->allowTap(QStringLiteral("markDone"), stepKey("done", planId, taskId)))
        return;
    // Decided by the stored status, not by the label tapped; any status other than done becomes
    // done.
    const QString status = task->status == u"done" ? QStringLiteral("open") : QStringLiteral("done");
    spawn(runStatus(this, *found, *task, status));
}

QCoro::Task<> GoalsTabState::runStatus(QPointer<GoalsTabState> self, Plan plan, GoalTask step, QString status)
{
    // No wait has happened yet: the task starts inside toggleDone, so self and its area are still
    // there. Only after the co_await can the tab be gone, hence the check before the signal, which
    // is sent whether or not the write succeeded.
    QPointer<GoalsArea> area(self->m_goals);
    co_await area->setStepStatus(std::move(plan), std::move(step), std::move(status), true);
    if (self)
        Q_EMIT self->writeEnded();
}

// Does not ask the tap guard itself; moveToTomorrow asks allowMove before coming here, and the
// move control has its own call to it.
void GoalsTabState::moveTo(const QString &planId, const QString &taskId, const QString &day)
{
    const std::optional<Plan> found = plan(planId);
    const std::optional<GoalTask> task = step(planId, taskId);
    // A day key of the calendar or a choice; anything else is not sent.
    if (!found || !task || !ISODates::isDay(day))
        return;
    spawn(runMove(this, *found, *task, day));
}

void GoalsTabState::moveToTomorrow(const QString &planId, const QString &taskId)
{
    if (!allowMove(planId, taskId))
        return;
    // Tomorrow is counted from the clock at the tap: a step three days overdue goes to the day
    // after today, not to the day after its old date.
    moveTo(planId, taskId, ISODates::day(clockToday(), 1));
}

// Returns true in one case only, the day picker; ticks and moves to tomorrow are finished here and
// give false, whether or not the guard let them through.
bool GoalsTabState::rowAction(const QString &planId, const QString &taskId, const QString &name)
{
    if (name == u"Mark done" || name == u"Mark not done")
        toggleDone(planId, taskId);
    else if (name == moveTomorrowText)
        moveToTomorrow(planId, taskId);
    else if (name == moveAnotherText)
        return allowMove(planId, taskId);
    return false;
}

bool GoalsTabState::allowMove(const QString &planId, const QString &taskId)
{
    // Moving to tomorrow and opening the picker share this one key per step, so the guard sees
    // them as the same control.
    return m_goals && m_goals->allowTap(QStringLiteral("move"), stepKey("move", planId, taskId));
}

QCoro::Task<> GoalsTabState::runMove(QPointer<GoalsTabState> self, Plan plan, GoalTask step, QString day)
{
    QPointer<GoalsArea> area(self->m_goals);
    co_await area->moveStep(std::move(plan), std::move(step), std::move(day));
    if (self)
        Q_EMIT self->writeEnded();
}

void GoalsTabState::talkAboutGoal()
{
    if (m_goals)
        m_goals->talk(QStringLiteral("I want to set a goal: "));
}

void GoalsTabState::refresh()
{
    if (GoalsStore *goals = m_goals ? m_goals->goals() : nullptr)
        spawn(goals->refresh(false, false));
}

QString GoalsTabState::startDay(const QString &stepDay, const QString &today)
{
    const std::optional<QDateTime> at = ISODates::parse(stepDay);
    if (!at)
        return today;
    // Takes the UTC date of the parsed time: 23:30 on December 14 at five hours behind UTC gives
    // 2026-12-15. Empty or unreadable text falls back to today.
    return at->toUTC().date().toString(Qt::ISODate);
}

GoalMoveDay GoalsTabState::moveInfo(const QString &planId, const QString &taskId) const
{
    const std::optional<GoalTask> task = step(planId, taskId);
    if (!task)
        return {};
    return {task->title, startDay(task->day, clockToday())};
}

CalendarMonth GoalsTabState::calendarMonth(const QString &anchor, int offset) const
{
    const QDate now = QDate::fromString(clockToday(), Qt::ISODate);
    // An unreadable anchor means the current month. If the clock has no day either, as without an
    // area, an empty month is returned.
    QDate at = QDate::fromString(anchor, Qt::ISODate);
    if (!at.isValid())
        at = now;
    if (!at.isValid())
        return {};
    // Starts from the first of the month, so the length of months plays no part: anchor 2026-01-31
    // with offset 1 gives 2026-02-01, and with offset -1 gives 2025-12-01.
    const QDate first = QDate(at.year(), at.month(), 1).addMonths(offset);
    CalendarMonth month = CalendarMonth::sixWeeks(first, now);
    month.title = ISODates::format(first.toString(Qt::ISODate), u"MMMM yyyy");
    return month;
}

QString GoalsTabState::dayLabel(const QString &day) const
{
    return ISODates::format(day, u"EEE, MMM d, yyyy");
}

QString GoalsTabState::shiftDay(const QString &day, int days) const
{
    return ISODates::day(day, days);
}

GoalAddTask GoalsTabState::addInfo(const QString &planId) const
{
    const std::optional<Plan> found = plan(planId);
    if (!found)
        return {QString(), clockToday()};
    // The full title stands in when there is no short name. An unknown plan gives an empty name
    // but still today's date.
    const QString eyebrow = found->goal.shortName.isEmpty() ? found->goal.title : found->goal.shortName;
    return {eyebrow, clockToday()};
}

bool GoalsTabState::titleReady(const QString &title) const
{
    return !title.trimmed().isEmpty();
}

void GoalsTabState::clearAddProblem()
{
    if (m_addProblem.isEmpty())
        return;
    m_addProblem.clear();
    Q_EMIT addingChanged();
}

void GoalsTabState::addStep(const QString &planId, const QString &title, bool hasDay, const QString &day)
{
    // One add at a time: a second call is ignored until runAdd or relink clears m_adding.
    if (m_adding || !m_goals)
        return;
    m_adding = true;
    Q_EMIT addingChanged();
    // The generation is passed by value, fixing the session this add belongs to. Without hasDay
    // the day goes out empty, even if the field still holds one.
    spawn(runAdd(this, m_generation, planId, title, hasDay ? day : QString()));
}

QCoro::Task<> GoalsTabState::runAdd(QPointer<GoalsTabState> self, int generation, QString planId, QString title,
                                    QString day)
{
    // m_goals was checked in addStep and nothing has suspended since. planId is copied, not moved,
    // because stepAdded needs it after the wait.
    const std::optional<QString> said = co_await self->m_goals->sendStep(planId, std::move(title), std::move(day));
    // A session that ended meanwhile took its step with it.
    if (!self || self->m_generation != generation)
        co_return;
    self->m_adding = false;
    if (said)
        self->m_addProblem = *said;
    // The state is settled before either signal, so a listener to stepAdded already reads adding
    // as false and, after a failure, the new sentence.
    Q_EMIT self->addingChanged();
    Q_EMIT self->stepAdded(planId, !said);
}
