// What one goal page does: ticks and moves of steps, answers to the outcome
// and guard cards, and the goal's own conversation.
#include "app/goals/GoalPageState.h"

#include "app/goals/GoalsArea.h"
#include "base/Spawn.h"

#include "base/ISODates.h"
#include "conversation/ChatSession.h"
#include "goals/GoalChat.h"
#include "goals/GoalPage.h"
#include "goals/GoalSchedule.h"
#include "goals/GoalWrite.h"
#include "home/HomeChipAction.h"
#include "home/HomeCopy.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr double tickHold = 0.6; // seconds a ticked step keeps its place

// Gives a copy of the step, so the caller can keep it after the plan is gone. A missing plan and
// an id that is not in the plan both end as nullopt, so callers need a single check.
std::optional<GoalTask> findStep(const std::optional<Plan> &plan, const QString &stepId)
{
    if (plan) {
        for (const GoalTask &task : plan->tasks) {
            if (task.id == stepId)
                return task;
        }
    }
    return std::nullopt;
}

} // namespace

// Marks the step as ticked on the page first and writes second, so the row answers the tap at once
// while runTick waits for the write.
void GoalPageState::markDone(const QString &stepId, const QString &toast)
{
    if (!m_goals)
        return;
    // The stored plan, not shownPlan(): this copy goes into the write, and shownPlan() reports
    // ticked steps as open.
    const std::optional<Plan> plan = m_goals->goalPlan(m_goalId);
    const std::optional<GoalTask> step = findStep(plan, stepId);
    if (!step)
        return;
    // An empty toast means the usual progress words; a card can pass its own, as the waiting
    // card's mainToast does.
    const QString text = toast.isEmpty() ? HomeCopy::doneOfNext(m_goals->goalProgress(m_goalId)) : toast;
    // Asked after the step is found, so a step that has left the plan never reaches the tap check.
    if (!m_goals->allowTap(QStringLiteral("markDone"), QStringLiteral("done/") + m_goalId + u'/' + stepId))
        return;
    // From here shownPlan() keeps the step open in its place and stepRow() draws it as done.
    // Without the mark, the step would leave its list as soon as the goal data says done.
    m_ticked.insert(stepId);
    refresh();
    spawn(runTick(this, *plan, *step, text));
}

// Writes the status, holds the row for tickHold, then releases it. The plan, step and toast are
// taken by value because the coroutine outlives the call that started it.
QCoro::Task<> GoalPageState::runTick(QPointer<GoalPageState> self, Plan plan, GoalTask step, QString toast)
{
    // Held apart from self: after the first wait the page may be gone, and its m_goals could no
    // longer be read.
    QPointer<GoalsArea> goals(self->m_goals);
    co_await goals->setStepStatus(std::move(plan), step, QStringLiteral("done"), true, toast);
    if (goals && self)
        co_await goals->time()->sleep(tickHold);
    // Checked after both waits, since the page can be destroyed during either.
    if (!self)
        co_return;
    // Released in every case: the goal data says from now on.
    self->m_ticked.remove(step.id);
    // Must follow the removal: this rebuild no longer forces the step to open, so a step stored as
    // done can leave and one whose write failed shows as open again.
    self->refresh();
    Q_EMIT self->writeEnded();
}

// The plan to write is the stored one, while the step comes from shownPlan(), so a step still held
// by a tick is passed on as open.
void GoalPageState::moveToTomorrow(const QString &stepId)
{
    if (!m_goals)
        return;
    const std::optional<Plan> plan = m_goals->goalPlan(m_goalId);
    const std::optional<GoalTask> step = findStep(shownPlan(), stepId);
    if (!plan || !step)
        return;
    const QString tomorrow = ISODates::day(m_today, 1);
    // remindMonday() and startMove() build the same "move/goal/step" key, so the three count as
    // one kind of tap on a step.
    if (!m_goals->allowTap(QStringLiteral("move"), QStringLiteral("move/") + m_goalId + u'/' + stepId))
        return;
    spawn(runMove(this, *plan, *step, tomorrow,
                  QString(QStringLiteral("Moved to tomorrow, ") + ISODates::longDay(tomorrow) + u'.')));
}

void GoalPageState::remindMonday(const QString &stepId)
{
    if (!m_goals)
        return;
    const std::optional<Plan> plan = m_goals->goalPlan(m_goalId);
    const std::optional<GoalTask> step = findStep(shownPlan(), stepId);
    if (!plan || !step)
        return;
    // The day after the week's end: from a Wednesday, the week ends on Sunday, four days on, and
    // the step lands on Monday, five days on.
    const QString monday = ISODates::day(GoalSchedule::weekEnd(m_today), 1);
    if (!m_goals->allowTap(QStringLiteral("move"), QStringLiteral("move/") + m_goalId + u'/' + stepId))
        return;
    spawn(runMove(this, *plan, *step, monday, QStringLiteral("On your list for Monday.")));
}

void GoalPageState::startMove(const QString &stepId)
{
    if (!m_goals)
        return;
    if (!m_goals->allowTap(QStringLiteral("move"), QStringLiteral("move/") + m_goalId + u'/' + stepId))
        return;
    // Writes nothing yet. The area holds the one step being moved; its change signal runs
    // refresh(), and buildTop() then opens the day picker if this step is on the top card.
    m_goals->setMovingStep(StepRef{m_goalId, stepId});
}

// Takes the day chosen after startMove(). Days are compared as text, which puts ISO days in date
// order, so the validity check has to come first.
void GoalPageState::moveTo(const QString &stepId, const QString &day)
{
    if (!m_goals)
        return;
    const std::optional<Plan> plan = m_goals->goalPlan(m_goalId);
    const std::optional<GoalTask> step = findStep(shownPlan(), stepId);
    // Only a day from today on, in the person's zone.
    if (!plan || !step || !HomeCopy::isValidDay(day) || day < m_today)
        return;
    // No toast text is given here, unlike the two fixed moves above.
    spawn(runMove(this, *plan, *step, day, std::nullopt));
}

// Reads self before the first wait, which holds because callers pass a living page and the task
// starts running at once. After the wait self has to be checked again.
QCoro::Task<> GoalPageState::runMove(QPointer<GoalPageState> self, Plan plan, GoalTask step, QString day,
                                     std::optional<QString> toast)
{
    co_await self->m_goals->moveStep(std::move(plan), std::move(step), std::move(day), std::move(toast));
    if (self)
        Q_EMIT self->writeEnded();
}

void GoalPageState::keepDay()
{
    if (!m_goals)
        return;
    // Clearing the area's moving step closes the picker through the same refresh that opened it.
    m_goals->setMovingStep(std::nullopt);
}

void GoalPageState::readDraft(const QString &pid)
{
    if (!m_goals)
        return;
    // System lines that no longer wait for the person carry an empty pid, so choosing one opens
    // nothing.
    if (!pid.isEmpty())
        m_goals->showSheet(HomeSheet::readApprove(pid));
}

void GoalPageState::openAddStep()
{
    if (!m_goals)
        return;
    m_goals->showSheet(HomeSheet::addStep(m_goalId));
}

void GoalPageState::openSettings()
{
    if (!m_goals)
        return;
    m_goals->showSheet(HomeSheet::goalSettings(m_goalId));
}

void GoalPageState::backToHome()
{
    if (!m_goals)
        return;
    m_goals->setRoute({});
}

void GoalPageState::closeSheet()
{
    if (!m_goals)
        return;
    const std::optional<HomeSheet> sheet = m_goals->sheet();
    // A sheet that belongs to another goal, or carries something other than this goal's id, stays
    // open.
    if (sheet && sheet->payload == m_goalId)
        m_goals->showSheet(std::nullopt);
}

// Writes nothing: a filled m_finishVia is what marks the finish question as open. Its value also
// records the reason, "app" when the goal's own amount was reached and "suggestion" otherwise.
void GoalPageState::finishYes()
{
    const bool reached = m_top.reached;
    m_finishVia = reached ? QStringLiteral("app") : QStringLiteral("suggestion");
    Q_EMIT finishViaChanged();
}

void GoalPageState::closeFinish()
{
    if (m_finishVia.isEmpty())
        return;
    m_finishVia.clear();
    Q_EMIT finishViaChanged();
}

void GoalPageState::finishGoal()
{
    if (!m_goals)
        return;
    // The finish sheet's own answer: the goal was reached.
    if (m_outcomeBusy || m_goalId.isEmpty())
        return;
    // Read before the write starts, because runOutcome() may clear m_finishVia through
    // closeFinish().
    const QString via = m_finishVia.isEmpty() ? QStringLiteral("app") : m_finishVia;
    // Set before the spawn, so a second click stops at the check above. runOutcome() clears it.
    m_outcomeBusy = true;
    Q_EMIT topChanged();
    spawn(runOutcome(this, m_goalId, QStringLiteral("met"), via));
}

void GoalPageState::answerOutcome(const QString &state, const QString &via)
{
    if (!m_goals)
        return;
    // One write at a time: a double click sends one answer.
    if (m_outcomeBusy)
        return;
    m_outcomeBusy = true;
    Q_EMIT topChanged();
    spawn(runOutcome(this, m_goalId, state, via));
}

// "met" closes the goal as done; another state is stored as an outcome. Both calls return words
// when something has to be said, and no words count as success.
QCoro::Task<> GoalPageState::runOutcome(QPointer<GoalPageState> self, QString goalId, QString state, QString via)
{
    std::optional<QString> said;
    if (state == u"met") {
        said = co_await self->m_goals->closeGoal(goalId, QStringLiteral("done"), std::nullopt, via);
    } else {
        said = co_await self->m_goals->setGoalOutcome(goalId, state, via);
    }
    if (!self)
        co_return;
    self->m_outcomeBusy = false;
    // With words to show, the finish question stays open, so the person can answer again.
    if (state == u"met" && !said)
        self->closeFinish();
    // No words become an empty note, which also clears one left by an earlier try.
    self->setCardNote(said.value_or(QString()));
    // Sent even if the note stayed the same, since the busy flag has changed.
    Q_EMIT self->topChanged();
    Q_EMIT self->writeEnded();
}

void GoalPageState::setCardNote(const QString &note)
{
    if (note == m_cardNote)
        return;
    m_cardNote = note;
    Q_EMIT topChanged();
}

void GoalPageState::raiseBudget()
{
    if (!m_goals)
        return;
    if (m_guardBusy)
        return;
    // Turns the card busy and drops the note of the last try in one signal. The busy flag is
    // shared with decideHandoff(), so one guard write runs at a time.
    setGuard(true, {});
    spawn(runGuard(this, m_goalId, true, {}, false));
}

void GoalPageState::decideHandoff(const QString &hid, bool approve)
{
    if (!m_goals)
        return;
    if (m_guardBusy)
        return;
    setGuard(true, {});
    spawn(runGuard(this, m_goalId, false, hid, approve));
}

void GoalPageState::setGuard(bool busy, const QString &note)
{
    if (busy == m_guardBusy && note == m_guardNote)
        return;
    m_guardBusy = busy;
    m_guardNote = note;
    Q_EMIT guardCardChanged();
}

QCoro::Task<> GoalPageState::runGuard(QPointer<GoalPageState> self, QString goalId, bool budget, QString hid,
                                      bool approve)
{
    GoalsArea *goals = self->m_goals;
    GoalWrite write;
    if (budget) {
        const std::optional<HomeGoal> goal = goals->crewGoal(goalId);
        // The same maxChoice() that buildGuard() puts on the raise button, so label and amount
        // agree while the goal data is unchanged. Without guard details a default budget supplies
        // the amount.
        const qint64 amount = goal && goal->guardInfo ? goal->guardInfo->budget.maxChoice() : GuardBudget().maxChoice();
        write = GoalWrites::guardBudget(goalId, amount);
    } else {
        write = GoalWrites::guardHandoff(goalId, hid, approve);
    }
    const std::optional<QString> said = co_await goals->sendGoalWrite(std::move(write));
    if (!self)
        co_return;
    self->setGuard(false, said.value_or(QString()));
    Q_EMIT self->writeEnded();
}

void GoalPageState::acknowledgeNote()
{
    if (!m_goals)
        return;
    // Once the goal data reports the introduction as shown, buildMessages() drops the first-note
    // card and leaves the note among the messages.
    spawn(m_goals->markHelperIntroShown(m_goalId));
}

void GoalPageState::pickChoice(const QString &text)
{
    if (!m_goals)
        return;
    const std::optional<HomeGoal> goal = m_goals->crewGoal(m_goalId);
    if (!goal)
        return;
    // The chip's text decides: a fill chip becomes the composer's placeholder and moves the focus
    // there, while another kind is sent straight away.
    const HomeCopy::ChipAction action = HomeCopy::chipAction(text, goal->helper.name, m_facesOn);
    if (action.kind == HomeCopy::ChipAction::Kind::fill) {
        m_composerHint = action.text;
        refresh();
        Q_EMIT focusComposer();
        return;
    }
    if (m_goals->canAct())
        spawn(runSend(this, m_goalId, action.text));
}

// True means the message was taken and the composer can be emptied; false means the draft should
// stay. A draft of blanks trims to nothing and gives false.
bool GoalPageState::send(const QString &draft)
{
    if (!m_goals)
        return false;
    const QString text = draft.trimmed();
    if (text.isEmpty() || !m_goals->canAct() || m_goalId.isEmpty())
        return false;
    // The words sent never come back into the emptied composer.
    m_voice->stop();
    m_composerHint.clear();
    refresh();
    spawn(runSend(this, m_goalId, text));
    return true;
}

void GoalPageState::askAgain(const QString &text)
{
    if (!m_goals)
        return;
    if (!text.isEmpty() && m_goals->canAct())
        spawn(runSend(this, m_goalId, text));
}

QCoro::Task<> GoalPageState::runSend(QPointer<GoalPageState> self, QString goalId, QString text)
{
    co_await self->m_goals->sendToGoal(std::move(goalId), std::move(text));
    if (self)
        Q_EMIT self->writeEnded();
}

void GoalPageState::retryOutgoing(const QString &id)
{
    if (!m_goals)
        return;
    // The id was written without braces by buildMessages(), a form QUuid reads back.
    if (ChatSession *session = chat())
        spawn(runRetry(session, QUuid::fromString(id)));
}

// Holds the session rather than the page, because nothing on the page is touched after the retry.
QCoro::Task<> GoalPageState::runRetry(QPointer<ChatSession> chat, QUuid id)
{
    co_await chat->retry(id);
}

void GoalPageState::removeOutgoing(const QString &id)
{
    if (ChatSession *session = chat())
        session->discard(QUuid::fromString(id));
}

void GoalPageState::showNewMessages()
{
    // buildFoot() counts unread messages as 0 while this is set.
    m_pillGone = true;
    refresh();
}

void GoalPageState::reportRows(const QStringList &keys, const QList<QRectF> &frames)
{
    if (!m_goals)
        return;
    // Leaving the screen withdraws this page's rows; a late report would list them again.
    if (!m_onScreen)
        return;
    QHash<QString, QRectF> rows;
    // Pairs by position up to the shorter list: three keys with two frames give two rows. A
    // repeated key keeps its last frame.
    for (qsizetype i = 0; i < std::min(keys.size(), frames.size()); ++i)
        rows.insert(keys.at(i), frames.at(i));
    m_goals->reportPageRows(m_listView, rows);
}

void GoalPageState::dictate()
{
    m_voice->toggle();
}

QString GoalPageState::micLabel() const
{
    return m_voice->isActive() ? QStringLiteral("Stop listening") : QStringLiteral("Speak your message");
}

void GoalPageState::setWholePlanOpen(bool open)
{
    if (open == m_wholePlanOpen)
        return;
    m_wholePlanOpen = open;
    // The plan card's contents do not depend on the fold, so no rebuild is needed.
    Q_EMIT planChanged();
}

void GoalPageState::setShowEarlier(bool all)
{
    if (all == m_showEarlier)
        return;
    m_showEarlier = all;
    // Rebuilds the message rows before views hear of the fold, so they find the rows already in
    // place.
    refresh();
    Q_EMIT foldChanged();
}

GoalScrollTarget GoalPageState::questionTarget() const
{
    const std::optional<ThreadRow> question = GoalChat::choiceRow(threadRows());
    // A waiting question scrolls to its own row; without one the target is the end of the
    // conversation.
    return question ? GoalScrollTarget{goalRowKey(*question), false} : GoalScrollTarget{QString(), true};
}

// Hands out a requested scroll once. The request stays in place for a summary, for another goal,
// and while no question row has been read yet, so a later call can still take it.
QString GoalPageState::takeQuestionScroll()
{
    if (!m_goals)
        return {};
    if (m_part == Part::Summary || m_goals->questionScrollGoal() != std::optional<QString>(m_goalId))
        return {};
    const std::optional<ThreadRow> question = GoalChat::choiceRow(threadRows());
    if (!question)
        return {};
    // Cleared after a row was found; clearing sooner would lose the request while messages are
    // still loading.
    m_goals->setQuestionScrollGoal(std::nullopt);
    return goalRowKey(*question);
}
