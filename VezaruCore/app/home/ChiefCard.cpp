/*
 * Turns taps on the home page's cards into calls on other objects: drafts go to the drafts area,
 * steps to the goals area, and opening things to the home area's ways(). It answers the cards'
 * questions by reading those objects afresh and relays their change signals as cardsChanged.
 * Actions that tick or move a step find the plan and the task by id, do nothing if either is gone,
 * then spawn the goals area's coroutine. Several taps first ask the session's allowTap() with a
 * key naming the action and its target.
 */
#include "app/home/ChiefCard.h"

#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "base/HelperString.h"
#include "base/ISODates.h"
#include "base/Spawn.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "goals/HomeCopyDays.h"
#include "goals/GoalSchedule.h"
#include "home/HomeChipAction.h"
#include "home/HomeCopy.h"
#include "home/HomeCopyDrafts.h"

namespace {

std::optional<GoalTask> chiefTask(const Plan &plan, const QString &taskId)
{
    for (const GoalTask &task : plan.tasks)
        if (task.id == taskId)
            return task;
    return std::nullopt;
}

} // namespace

ChiefCard::ChiefCard(HomeArea *home, DraftsArea *drafts) : QObject(home), m_home(home), m_drafts(drafts)
{
    connect(home, &HomeArea::changed, this, &ChiefCard::cardsChanged);
    connect(drafts, &DraftsArea::cardsChanged, this, &ChiefCard::cardsChanged);
}

const SessionBundle *ChiefCard::session() const
{
    return m_home->session();
}

const QString ChiefCard::laterWord = QStringLiteral("Later");

QString ChiefCard::today() const
{
    const ClientClock clock = m_home->clock();
    return clock.dayString(clock.now());
}

bool ChiefCard::facesOn() const
{
    return m_home->facesOn();
}

std::optional<HomeItem> ChiefCard::findItem(const QString &itemId) const
{
    for (const HomeItem &item : m_home->laterItems())
        if (item.id() == itemId)
            return item;
    return std::nullopt;
}

QString ChiefCard::moreLine() const
{
    const HomeArea::Mode mode = m_home->mode();
    // Only Waiting and Clear map to modes of their own; any other home mode is treated as card.
    const HomeMode crewMode = mode == HomeArea::Mode::Waiting ? HomeMode::waiting
        : mode == HomeArea::Mode::Clear                       ? HomeMode::clear
                                                              : HomeMode::card;
    return HomeCopy::whenReadyLine(m_home->more()->rows(), today(), crewMode, m_home->clock().timeZone());
}

QString ChiefCard::moreSpoken() const
{
    return HomeCopy::spoken(moreLine());
}

bool ChiefCard::isMoving(const QString &goalId, const QString &taskId) const
{
    const std::optional<StepRef> moving = session() ? m_home->goalsArea()->movingStep() : std::nullopt;
    if (!moving || moving->goalId != goalId || moving->taskId != taskId)
        return false;
    // A step marked as moving counts only while the plan still holds it, so one that was removed
    // meanwhile answers false.
    const std::optional<Plan> plan = m_home->goalPlan(goalId);
    return plan && chiefTask(*plan, taskId);
}

bool ChiefCard::homeLayout() const
{
    return session() && m_home->ways().homeLayout();
}

bool ChiefCard::approvalsSettled() const
{
    // True only when the store has been confirmed and its data is not stale; with no session the
    // answer is false.
    const ApprovalsStore *store = session() ? session()->approvals : nullptr;
    return store && store->confirmed() && store->state().kind != DataState::Kind::Stale;
}

// ---- drafts

void ChiefCard::approve(const QString &pid)
{
    m_drafts->tapApprove(pid);
}

void ChiefCard::cancel(const QString &pid)
{
    // The card cancels at once; the undo window is the second thought.
    m_drafts->tapCancel(pid, false);
}

void ChiefCard::snooze(const QString &pid)
{
    m_drafts->tapLater(pid, false);
}

void ChiefCard::rewrite(const QString &pid)
{
    // The session test comes first, so allowTap() is not called on null. The key names the draft:
    // pid p7 gives edit/p7.
    if (session() && session()->allowTap(QStringLiteral("edit"), QStringLiteral("edit/") + pid))
        m_home->ways().requestEdit(pid);
}

void ChiefCard::readItAll(const QString &pid)
{
    if (!pid.isEmpty() && session())
        m_home->ways().showSheet(HomeSheet::readApprove(pid));
}

void ChiefCard::undoFromHairline(const QString &pid)
{
    m_drafts->undoWithToast(pid);
}

// ---- steps

void ChiefCard::doneWith(const QString &goalId, const QString &taskId, const std::optional<QString> &toast)
{
    const std::optional<Plan> plan = m_home->goalPlan(goalId);
    const std::optional<GoalTask> task = plan ? chiefTask(*plan, taskId) : std::nullopt;
    if (!task)
        return;
    // The count is written before the step is ticked.
    const SessionBundle *session = this->session();
    const QString text = toast.value_or(HomeCopy::doneOfNext(m_home->goalsArea()->goalProgress(goalId)));
    // The key holds goal and step, as in done/g1/t4, so taps on two steps are told apart.
    if (!session->allowTap(QStringLiteral("markDone"), QStringLiteral("done/") + goalId + u'/' + taskId))
        return;
    spawn(m_home->goalsArea()->setStepStatus(*plan, *task, QStringLiteral("done"), true, text));
}

void ChiefCard::markDone(const QString &goalId, const QString &taskId)
{
    doneWith(goalId, taskId, std::nullopt);
}

void ChiefCard::itCameIn(const QString &goalId, const QString &taskId)
{
    doneWith(goalId, taskId, cameInToast);
}

void ChiefCard::moveTo(const QString &goalId, const QString &taskId, const QString &day, const QString &toast)
{
    const std::optional<Plan> plan = m_home->goalPlan(goalId);
    const std::optional<GoalTask> task = plan ? chiefTask(*plan, taskId) : std::nullopt;
    if (!task)
        return;
    // The same action and key as in startMove(), so allowTap() sees both as one kind of tap on
    // that step.
    if (!session()->allowTap(QStringLiteral("move"), QStringLiteral("move/") + goalId + u'/' + taskId))
        return;
    spawn(m_home->goalsArea()->moveStep(*plan, *task, day, toast));
}

// The move is already running when it is passed in, since QCoro tasks start at once. Awaiting it
// first keeps the step marked as moving until the move has ended; the mark is then cleared without
// looking at a result.
QCoro::Task<> ChiefCard::runMoveThenClose(QPointer<ChiefCard> self, QCoro::Task<> move)
{
    co_await std::move(move);
    if (self && self->session())
        self->m_home->goalsArea()->setMovingStep(std::nullopt);
}

void ChiefCard::moveToTomorrow(const QString &goalId, const QString &taskId)
{
    // The move and its toast share this one value, so both name the same day even if midnight
    // passes in between.
    const QString tomorrow = ISODates::day(today(), 1);
    moveTo(goalId, taskId, tomorrow,
           QStringLiteral("Moved to tomorrow, ") + ISODates::longDay(tomorrow, m_home->clock().timeZone()) + u'.');
}

// One day past the week's end: with weeks ending on Sunday, a Wednesday gives the Monday five days
// on and a Monday the one seven days on.
void ChiefCard::remindMonday(const QString &goalId, const QString &taskId)
{
    moveTo(goalId, taskId, ISODates::day(GoalSchedule::weekEnd(today()), 1), mondayToast);
}

void ChiefCard::startMove(const QString &goalId, const QString &taskId)
{
    if (session() && session()->allowTap(QStringLiteral("move"), QStringLiteral("move/") + goalId + u'/' + taskId))
        m_home->goalsArea()->setMovingStep(StepRef{goalId, taskId});
}

// isValidDay() is asked before the comparison because days are compared as text, which matches
// calendar order only for well-formed ISO days. Today itself is accepted.
void ChiefCard::pickDay(const QString &goalId, const QString &taskId, const QString &day)
{
    const std::optional<Plan> plan = m_home->goalPlan(goalId);
    const std::optional<GoalTask> task = plan ? chiefTask(*plan, taskId) : std::nullopt;
    // Only a day from today on, in the person's zone.
    if (!task || !HomeCopy::isValidDay(day) || day < today())
        return;
    spawn(runMoveThenClose(this, m_home->goalsArea()->moveStep(*plan, *task, day, std::nullopt)));
}

void ChiefCard::keepDay()
{
    if (session())
        m_home->goalsArea()->setMovingStep(std::nullopt);
}

void ChiefCard::laterToday(const QString &itemId)
{
    // Looked up at the tap, so an item that has left the list meanwhile is ignored.
    const std::optional<HomeItem> item = findItem(itemId);
    if (item && session()->allowTap(QStringLiteral("later"), QStringLiteral("later/") + itemId))
        m_home->putOff(*item);
}

// ---- opening

void ChiefCard::answer(const QString &goalId)
{
    if (session()) {
        // Set before answerGoal(), so the scroll target is in place when the goal opens.
        m_home->goalsArea()->setQuestionScrollGoal(goalId);
        m_home->ways().answerGoal(goalId);
    }
}

void ChiefCard::openWaiting()
{
    if (session())
        m_home->ways().showSheet(HomeSheet::of(HomeSheet::Kind::Waiting));
}

void ChiefCard::openGoal(const QString &goalId)
{
    // With no session the tap does nothing.
    if (session())
        m_home->ways().openGoal(goalId);
}
