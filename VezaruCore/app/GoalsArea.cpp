/*
 * Turns the goals store into the plan and step lists the goal screens bind to, adds steps through
 * the model, and works out the data for the add-step sheet and its calendar. A change of stores
 * goes through retarget, which rewires the links and reloads both lists; value changes and a new
 * goalId go straight to refresh. m_generation ties a running add to the session it began in, while
 * m_pages counts visible pages so that a goal's polling ends with its last page.
 */
#include "app/GoalsArea.h"

#include "app/AppModel.h"
#include "base/ISODates.h"
#include "base/Spawn.h"
#include "base/WeekdayHeads.h"
#include "goals/CrewCopyDays.h"
#include "goals/GoalSettingsCopy.h"

namespace {

constexpr int calendarDays = 42; // six weeks

} // namespace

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
    // An add still awaiting its answer sees a different number and returns without touching busy,
    // which is why busy is cleared here by hand.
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
    // With no store or no value the plans are empty, so both lists clear; the steps also clear
    // when no plan has m_goalId.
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
    // The steps are already those of the new goal when goalIdChanged reaches its listeners.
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
    // addStep gives back a sentence on failure and nothing on success. goalId is not moved, unlike
    // the other two, because stepAdded needs it after the waits.
    const std::optional<QString> said = co_await self->m_model->addStep(goalId, std::move(title), std::move(day));
    // A session that ended meanwhile took its step with it.
    if (!self || self->m_generation != generation)
        co_return;
    // The home payload counts the new step too: the sheet says "added" once it is read again.
    if (!said) {
        if (CrewStore *home = self->m_model->crew()) {
            co_await home->refresh(true, false);
            if (!self || self->m_generation != generation)
                co_return;
        }
    }
    // Busy and problem are settled before stepAdded, so a listener reads their final values.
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

void GoalsArea::pageShown(const QString &goalId)
{
    if (goalId.isEmpty())
        return;
    ++m_pages[goalId];
    // Every page that comes restarts the poller, as a fresh look asks for.
    m_model->openGoalThread(goalId);
}

void GoalsArea::pageHidden(const QString &goalId)
{
    const auto found = m_pages.find(goalId);
    if (found == m_pages.end())
        return;
    // With two pages of one goal, the first to hide leaves 1 and polling goes on; the second
    // leaves 0 and stops it.
    if (--found.value() > 0)
        return;
    m_pages.erase(found);
    m_model->stopGoalPolling(goalId);
}

QString GoalsArea::today() const
{
    return m_model->clock().today();
}

QVariantMap GoalsArea::addStepInfo(const QString &goalId) const
{
    const std::optional<CrewGoal> goal = m_model->crewGoal(goalId);
    const std::optional<Plan> plan = m_model->goalPlan(goalId);
    // The home payload's title wins, then the plan's; with neither, the sheet's lines are built
    // from an empty name.
    const QString name = goal ? goal->title : plan ? plan->goal.title : QString();
    const CrewStore *home = m_model->crew();
    const bool facesOn = !home || !home->value() || home->value()->viewer.facesOn;
    QVariantList days;
    const QString now = today();
    for (const QString &day : CrewCopy::nextThreeDays(now))
        days << QVariantMap{{QStringLiteral("day"), day}, {QStringLiteral("label"), ISODates::shortDay(day)}};
    return {
        {QStringLiteral("goalName"), name},
        {QStringLiteral("yourGoal"), AddStepCopy::yourGoal(name)},
        {QStringLiteral("addedTo"), AddStepCopy::addedTo(name)},
        {QStringLiteral("backTo"), AddStepCopy::backTo(name)},
        {QStringLiteral("onlyYou"), AddStepCopy::onlyYou(goal ? goal->helper.name : QString(), facesOn)},
        {QStringLiteral("hasPlan"), plan.has_value()},
        {QStringLiteral("today"), now},
        {QStringLiteral("dayChoices"), days},
    };
}

QString GoalsArea::addStepDetails(const QString &day) const
{
    return AddStepCopy::yours(day, today());
}

QVariantMap GoalsArea::calendarMonth(int offset) const
{
    const QString now = today();
    const QDate todayDate = QDate::fromString(now, Qt::ISODate);
    if (!todayDate.isValid())
        return {};
    const QDate first = QDate(todayDate.year(), todayDate.month(), 1).addMonths(offset);
    // Sunday-first weeks.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    QVariantList cells;
    for (int i = 0; i < calendarDays; ++i) {
        const QDate date = start.addDays(i);
        const QString key = date.toString(Qt::ISODate);
        // Both days are ISO strings, year first and zero-padded, so comparing the text compares
        // the dates: "2026-03-10" >= "2026-03-09".
        cells << QVariantMap{{QStringLiteral("day"), key},
                             {QStringLiteral("number"), date.day()},
                             {QStringLiteral("inMonth"), date.month() == first.month()},
                             {QStringLiteral("enabled"), key >= now},
                             {QStringLiteral("today"), key == now}};
    }
    return {{QStringLiteral("title"), ISODates::format(first.toString(Qt::ISODate), u"MMMM yyyy")},
            {QStringLiteral("weekdays"), WeekdayHeads::sundayFirst()},
            {QStringLiteral("cells"), cells},
            {QStringLiteral("canGoBack"), offset > 0}};
}
