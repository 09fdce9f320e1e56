/*
 * Stands between the goals screens and the signed-in session: it fills the plan and step lists
 * from the goals store, adds steps and tracks which goal pages are showing. Session changes go
 * through dropSession() and retarget(), which relinks the store and raises m_generation so that a
 * step still being sent can tell its session is over. Navigation, sheets and announcements pass to
 * m_ways only while a session exists. Listeners hear sessionChanged last, when the new state is in
 * place.
 */
#include "app/goals/GoalsArea.h"

#include "app/common/CelebrationsSwitch.h"
#include "base/ISODates.h"
#include "base/Spawn.h"
#include "conversation/ChatSession.h"
#include "goals/HomeCopyDays.h"
#include "goals/GoalSettingsCopy.h"
#include "net/APIClient.h"

GoalsArea::GoalsArea(Clock *time, Ways ways, ThreadSetup threads, QObject *parent)
    : QObject(parent), m_time(time), m_ways(std::move(ways)), m_plans(new GoalPlansListModel(this)), m_steps(new GoalStepsListModel(this)),
      m_threadSetup(std::move(threads))
{
    retarget();
}

GoalsArea::~GoalsArea()
{
    dropSession();
}

// The new bundle must be in m_session before wireEdits() and retarget() run. sessionChanged comes
// last because listeners such as GoalSettingsState fetch the stores again when they hear it.
void GoalsArea::beginSession(SessionBundle session)
{
    // Threads made signed out read without a token: the session's are made anew.
    dropSession();
    m_session = std::move(session);
    wireEdits();
    retarget();
    Q_EMIT sessionChanged();
}

void GoalsArea::endSession()
{
    dropSession();
    retarget();
    Q_EMIT sessionChanged();
}

// Edits, threads and store links are taken down first, and the session is released last.
void GoalsArea::dropSession()
{
    dropEdits();
    dropThreads();
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_session.reset();
}

void GoalsArea::retarget()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // A runAddStep() begun earlier now sees another number and stops without touching the state,
    // so busy and problem have to be reset here.
    ++m_generation;
    setBusy(false);
    setProblem({});
    if (GoalsStore *store = goals())
        m_links << connect(store, &ResourceStoreBase::valueChanged, this, &GoalsArea::refresh);
    // Needed even without a store: it empties both lists, so nothing of the last session stays on
    // screen.
    refresh();
}

// Runs on each store change and each change of goal id. If no plan has m_goalId, steps stays empty
// and the step list is cleared.
void GoalsArea::refresh()
{
    const GoalsStore *store = goals();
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

ClientClock GoalsArea::clock() const
{
    // Signed out there is neither the session's zone nor the calendar's.
    return m_session ? m_session->clock() : ClientClock(ClientClock::timeZone(QString()), m_time);
}

void GoalsArea::showSheet(const std::optional<HomeSheet> &sheet)
{
    if (m_session)
        m_ways.showSheet(sheet);
}

// Closes only a sheet of the given kind, so a late call from one sheet can't close another that
// has replaced it.
void GoalsArea::closeSheet(HomeSheet::Kind kind)
{
    if (const std::optional<HomeSheet> shown = sheet(); shown && shown->kind == kind)
        showSheet(std::nullopt);
}

std::optional<HomeSheet> GoalsArea::sheet() const
{
    return m_session ? m_ways.sheet() : std::nullopt;
}

QList<Route> GoalsArea::route() const
{
    return m_session ? m_ways.route() : QList<Route>();
}

void GoalsArea::setRoute(const QList<Route> &route)
{
    if (m_session)
        m_ways.setRoute(route);
}

void GoalsArea::keep(const QString &goalId)
{
    if (m_session)
        m_ways.keep(goalId);
}

void GoalsArea::zoomToGoal(const QString &goalId)
{
    if (m_session)
        m_ways.zoomToGoal(goalId);
}

void GoalsArea::openNewGoal()
{
    showSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
}

void GoalsArea::talk(const QString &prefill)
{
    if (m_session)
        m_ways.talk(prefill);
}

// Signed out there is no tap guard, so every tap passes.
bool GoalsArea::allowTap(const QString &verb, const QString &key)
{
    return !m_session || m_session->allowTap(verb, key);
}

bool GoalsArea::locked() const
{
    return m_session && m_session->locked();
}

std::optional<HomeGoal> GoalsArea::crewGoal(const QString &goalId) const
{
    return DashStores::goalIn(home(), goalId);
}

std::optional<Plan> GoalsArea::goalPlan(const QString &goalId) const
{
    return DashStores::planIn(goals(), goalId);
}

bool GoalsArea::celebrationsOn() const
{
    // The switch is on until the person turns it off.
    return !m_session || CelebrationsSwitch::on(m_session->defaults);
}

void GoalsArea::announce(const QString &text)
{
    if (m_session)
        m_ways.announce(text);
}

void GoalsArea::setGoalId(const QString &goalId)
{
    if (goalId == m_goalId)
        return;
    m_goalId = goalId;
    // The step list is refilled before the signal, so listeners find the new goal's steps in it.
    refresh();
    Q_EMIT goalIdChanged();
}

void GoalsArea::openGoal(const QString &goalId)
{
    Q_EMIT goalWanted(goalId);
}

void GoalsArea::addStep(const QString &goalId, const QString &title, const QString &day)
{
    setProblem({});
    setBusy(true);
    // Passes the generation as it is at the tap. If that is 3 and signing out makes it 4, the
    // answer is dropped and stepAdded is never emitted.
    spawn(runAddStep(this, m_generation, goalId, title, day));
}

QCoro::Task<> GoalsArea::runAddStep(QPointer<GoalsArea> self, int generation, QString goalId, QString title,
                                    QString day)
{
    const std::optional<QString> said = co_await self->sendStep(goalId, std::move(title), std::move(day));
    // A session that ended meanwhile took its step with it.
    if (!self || self->m_generation != generation)
        co_return;
    // The home payload counts the new step too: the sheet says "added" once it is read again.
    if (!said) {
        if (HomeStore *home = self->home()) {
            co_await home->refresh(true, false);
            // Checked again because the session can also end during this second wait.
            if (!self || self->m_generation != generation)
                co_return;
        }
    }
    // Busy and problem are settled before stepAdded, so its listeners read the final state. On
    // success the empty string clears the problem.
    self->setBusy(false);
    self->setProblem(said.value_or(QString()));
    Q_EMIT self->stepAdded(goalId, !said);
}

// Gives back the text to show the person, or nothing when the step was added. A lock is reported
// first, then a blank title, then a missing sign-in; none of these sends a request.
QCoro::Task<std::optional<QString>> GoalsArea::sendStep(QString goalId, QString title, QString day)
{
    if (m_session && m_session->locked())
        co_return SessionBundle::lockedText;
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        co_return QString::fromUtf8("Give the task a few words first.");
    // Without a client nothing can be added; saying so beats a silent success.
    if (!m_session || !m_session->api)
        co_return QString::fromUtf8("Sign in first.");
    JSONValue::Object step;
    step.insert(QStringLiteral("title"), trimmed);
    // The day is left out of the request when none was chosen, rather than sent empty.
    if (!day.isEmpty())
        step.insert(QStringLiteral("day"), day);
    // Taken before the wait, since this object may be gone when the reply comes.
    QPointer<GoalsArea> self(this);
    JSONValue::Object body;
    body.insert(QStringLiteral("goalId"), goalId);
    body.insert(QStringLiteral("task"), step);
    const auto sent = co_await m_session->api->postDash(QStringLiteral("goal-task-add"), body);
    if (!sent)
        co_return sent.error().message();
    // Read again before reporting success, so the plan can show the new step by the time the sheet
    // says it was added.
    if (self && self->goals())
        co_await self->goals()->refresh(true, false);
    co_return std::nullopt;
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
    // Counts pages per goal, as one goal may be shown more than once: after two shows the first
    // hide leaves 1 and polling goes on, and the second reaches 0 and stops it.
    ++m_pages[goalId];
    // Every page that comes restarts the poller, as a fresh look asks for.
    openGoalThread(goalId);
}

void GoalsArea::pageHidden(const QString &goalId)
{
    const auto found = m_pages.find(goalId);
    // A hide without a matching show is ignored, so the count can't fall below zero.
    if (found == m_pages.end())
        return;
    if (--found.value() > 0)
        return;
    m_pages.erase(found);
    stopGoalPolling(goalId);
}

QString GoalsArea::today() const
{
    return clock().today();
}

GoalAddStep GoalsArea::addStepInfo(const QString &goalId) const
{
    const HomeStore *home = this->home();
    const HomeGoal *goal = home && home->value() ? home->value()->goal(goalId) : nullptr;
    const GoalsStore *plans = goals();
    const Plan *plan = plans && plans->value() ? plans->value()->plan(goalId) : nullptr;
    // The home payload's title comes first, then the plan's, so the sheet has a name as soon as
    // either store has loaded; with neither it is empty.
    const QString name = goal ? goal->title : plan ? plan->goal.title : QString();
    const bool facesOn = !home || !home->value() || home->value()->viewer.facesOn;
    GoalAddStep sheet;
    sheet.goalName = name;
    sheet.yourGoal = AddStepCopy::yourGoal(name);
    sheet.addedTo = AddStepCopy::addedTo(name);
    sheet.backTo = AddStepCopy::backTo(name);
    sheet.onlyYou = AddStepCopy::onlyYou(goal ? goal->helper.name : QString(), facesOn);
    sheet.hasPlan = plan != nullptr;
    sheet.today = today();
    // Built from the sheet's own today rather than a second clock reading, so the two can't
    // disagree around midnight.
    sheet.dayChoices = GoalDayChoice::nextThree(sheet.today);
    return sheet;
}

QString GoalsArea::addStepDetails(const QString &day) const
{
    return AddStepCopy::yours(day, today());
}

CalendarMonth GoalsArea::calendarMonth(int offset) const
{
    const QString now = today();
    const QDate todayDate = QDate::fromString(now, Qt::ISODate);
    CalendarMonth month;
    month.canGoBack = false;
    if (!todayDate.isValid())
        return month;
    // Counts months from the 1st, so a short month can't shift the date: on 31 January an offset
    // of 1 gives 1 February. An offset that passes December moves into the next year.
    const QDate first = QDate(todayDate.year(), todayDate.month(), 1).addMonths(offset);
    // Replaces the whole month, so the title and canGoBack must be set after it.
    month = CalendarMonth::sixWeeks(first, todayDate);
    month.title = ISODates::format(first.toString(Qt::ISODate), u"MMMM yyyy");
    // Steps move forward only: earlier months and past days are closed.
    month.canGoBack = offset > 0;
    // Dates written year first sort as text in calendar order, so "2024-02-09" is closed and
    // "2024-02-10" open when today is the 10th.
    for (CalendarDay &cell : month.cells)
        cell.open = cell.day >= now;
    return month;
}

std::optional<Approval> GoalsArea::approval(const QString &pid) const
{
    const ApprovalsStore *store = approvals();
    const Approval *draft = store && store->value() ? store->value()->item(pid) : nullptr;
    // Returns a copy, so the caller holds no pointer into a store value that may be replaced.
    return draft ? std::optional<Approval>(*draft) : std::nullopt;
}

void GoalsArea::setMovingStep(const std::optional<StepRef> &step)
{
    // Two empty values compare equal, so clearing when no step is moving emits nothing.
    if (step == m_movingStep)
        return;
    m_movingStep = step;
    Q_EMIT movingStepChanged();
}

void GoalsArea::setQuestionScrollGoal(const std::optional<QString> &goalId)
{
    if (goalId == m_questionScrollGoal)
        return;
    m_questionScrollGoal = goalId;
    Q_EMIT questionScrollGoalChanged();
}

// This and the next two tag their signals with pageRows and the view's id, so a listener can tell
// which list and which view of it is meant.
void GoalsArea::pageRowsShown(const QUuid &view)
{
    Q_EMIT listShown(pageRows, view);
}

void GoalsArea::pageRowsHidden(const QUuid &view)
{
    Q_EMIT listHidden(pageRows, view);
}

void GoalsArea::reportPageRows(const QUuid &view, const QHash<QString, QRectF> &rows)
{
    Q_EMIT listLaidOut(pageRows, view, rows);
}
