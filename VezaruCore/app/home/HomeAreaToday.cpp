// The Today page: the date and greeting, the glance counts, the drafts that
// wait and the steps that are due.
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "base/ISODates.h"
#include "base/Spawn.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "home/TodayComposer.h"

#include <algorithm>

QString HomeArea::todayDate() const
{
    // The person's clock decides which day it is, and the finished day string is then formatted
    // with UTC rather than the machine's zone.
    const ClientClock clock = this->clock();
    return ISODates::longDay(clock.dayString(clock.now()), QTimeZone::utc());
}

QString HomeArea::todayGreeting() const
{
    // Takes the session's name only, while greeting() prefers the first name in the home payload.
    return TodayComposer::greeting(m_session ? m_ways.personName() : QString(), clock().hour());
}

ResourceStoreBase *HomeArea::approvalsStore() const
{
    return m_session ? m_session->approvals : nullptr;
}

ResourceStoreBase *HomeArea::goalsStore() const
{
    return m_session ? m_session->goals : nullptr;
}

bool HomeArea::glanceShown() const
{
    const ApprovalsStore *approvals = m_session ? m_session->approvals : nullptr;
    const GoalsStore *goals = m_session ? m_session->goals : nullptr;
    // Both stores must hold a value that is not absent, so the chips do not show a zero for
    // something still unread.
    return approvals && approvals->value() && !approvals->value()->absent && goals && goals->value()
        && !goals->value()->absent;
}

QStringList HomeArea::visibleDrafts() const
{
    QStringList ids;
    const ApprovalsStore *approvals = m_session ? m_session->approvals : nullptr;
    if (!approvals || !approvals->value())
        return ids;
    const UndoCoordinator *undo = m_drafts->undo();
    // Without an undo coordinator nothing is hidden and each listed draft shows.
    for (const Approval &draft : approvals->value()->items)
        if (!undo || undo->isVisible(draft.id))
            ids << draft.id;
    return ids;
}

void HomeArea::applyDrafts()
{
    const QStringList visible = visibleDrafts();
    m_todayDrafts->apply(visible);
    // Signed out, the coordinator is not asked; with no visible drafts either, all three lists
    // empty.
    const UndoCoordinator *undo = m_session ? m_drafts->undo() : nullptr;
    QStringList asks = undo ? QStringList(undo->reasonAsks().cbegin(), undo->reasonAsks().cend()) : QStringList();
    // Sorted by id, so the strips keep a steady order however the coordinator holds its asks.
    asks.sort();
    m_reasonStrips->apply(asks);
    // The previous order goes in and the new one replaces it. It must survive between calls, as it
    // is the only record of where a cancelled draft's card stood.
    m_todayRowOrder = placeAsks(visible, asks, m_todayRowOrder);
    m_todayRows->apply(m_todayRowOrder);
}

QStringList HomeArea::placeAsks(const QStringList &visible, const QStringList &asks, const QStringList &before)
{
    QStringList rows = visible;
    QStringList returning;
    QStringList fresh;
    for (const QString &id : asks) {
        // A draft that is still visible already has its row, so its ask adds no second one.
        if (rows.contains(id))
            continue;
        (before.contains(id) ? returning : fresh) << id;
    }
    // In their old order, so one put back can follow another.
    std::sort(returning.begin(), returning.end(),
              [&before](const QString &a, const QString &b) { return before.indexOf(a) < before.indexOf(b); });
    // Walks back through the old order to the nearest row still present. With A, B, C, D before, A
    // and D visible and B and C asking, B goes after A, then C finds B and follows it: A, B, C, D.
    for (const QString &id : std::as_const(returning)) {
        // Stays 0 when none of the earlier rows is left, which puts the ask first.
        qsizetype at = 0;
        for (qsizetype i = before.indexOf(id) - 1; i >= 0; --i) {
            if (const qsizetype here = rows.indexOf(before[i]); here >= 0) {
                at = here + 1;
                break;
            }
        }
        rows.insert(at, id);
    }
    fresh.sort();
    // Inserting at 0, 1, 2 keeps the new asks in sorted order ahead of the other rows.
    for (qsizetype i = 0; i < fresh.size(); ++i)
        rows.insert(i, fresh[i]);
    return rows;
}

int HomeArea::draftsToApprove() const
{
    int count = 0;
    for (const QString &id : visibleDrafts()) {
        const auto draft = approval(id);
        // A draft counts as failed by its flag or by its status; one that is no longer found is
        // not counted either.
        count += draft && !draft->failed && draft->status != QLatin1String("failed") ? 1 : 0;
    }
    return count;
}

int HomeArea::dueCount() const
{
    const GoalsStore *goals = m_session ? m_session->goals : nullptr;
    if (!goals || !goals->value())
        return 0;
    const ClientClock clock = this->clock();
    // Only the total is read, so no rows are asked for; applyNextUp asks with 3.
    return TodayComposer::nextUp(goals->value()->goals, clock.dayString(clock.now()), 0).total;
}

QString HomeArea::waitingChip() const
{
    const int n = draftsToApprove();
    return n == 0 ? QStringLiteral("Nothing waiting") : QString::number(n) + QStringLiteral(" waiting for you");
}

QString HomeArea::dueChip() const
{
    const int n = dueCount();
    if (n == 0)
        return QStringLiteral("Nothing due today");
    return n == 1 ? QStringLiteral("1 step due") : QString::number(n) + QStringLiteral(" steps due");
}

void HomeArea::applyNextUp()
{
    const GoalsStore *goals = m_session ? m_session->goals : nullptr;
    if (!goals || !goals->value()) {
        m_nextUp->apply({});
        // Cleared along with the list, else moreDueLine would go on naming steps from the earlier
        // goals.
        m_nextUpRemainder = 0;
        return;
    }
    const ClientClock clock = this->clock();
    const TodayComposer::NextUp next = TodayComposer::nextUp(goals->value()->goals, clock.dayString(clock.now()), 3);
    m_nextUp->apply(next.items);
    // Kept for moreDueLine, which is therefore only as fresh as the last call here.
    m_nextUpRemainder = next.remainder;
}

QString HomeArea::moreDueLine() const
{
    return m_nextUpRemainder >= 1 ? QString::number(m_nextUpRemainder) + QStringLiteral(" more due in Goals")
                                  : QString();
}

void HomeArea::markDone(const QString &goalId, const QString &taskId)
{
    // The plan and step are looked up at the tap, and if either is gone nothing is saved.
    const auto plan = goalPlan(goalId);
    if (!plan)
        return;
    for (const GoalTask &step : plan->tasks) {
        if (step.id != taskId)
            continue;
        // A tap on a row that just moved is held back with the nudge.
        if (!m_session->allowTap(QStringLiteral("markDone"), QStringLiteral("done/") + goalId + u'/' + taskId))
            return;
        // Spawned, so the tap returns without waiting for the save.
        spawn(m_goalsArea->setStepStatus(*plan, step, QStringLiteral("done"), true, std::nullopt));
        return;
    }
}

// With reduced motion no scrolling time is added; otherwise taps are held 0.45 seconds for it.
void HomeArea::holdForJump(bool reduceMotion)
{
    // The guard adds its own margin and starts the settling.
    if (m_session)
        m_ways.holdTaps(reduceMotion ? 0 : 0.45);
}

QString HomeArea::draftLine(const QString &pid) const
{
    const auto draft = approval(pid);
    return draft ? ApprovalRules::headline(*draft) : QString();
}

void HomeArea::seeAllGoals()
{
    if (m_session)
        m_ways.showGoalsTab();
}
