// The approval card's reads and actions, and the walks of the two sheets.
#include "app/drafts/DraftCard.h"
#include "app/drafts/DraftsArea.h"
#include "app/common/LaterOrder.h"
#include "decisions/ApprovalRules.h"
#include "decisions/TapGuard.h"
#include "decisions/UndoCoordinator.h"
#include "decisions/UndoHairline.h"
#include "home/HomeCopy.h"
#include "home/HomeCopyDrafts.h"

#include <cmath>

namespace {

// Turns the coordinator's state into what a card shows, and card taps into decisions. Pending
// decisions, requests in flight and outcomes live in the coordinator, so the countdown and sending
// texts are worked out afresh on each call and are empty when signed out. Most tap methods pass
// through guarded() first and act only when it lets the tap through. For the waiting sheet,
// waitingQueue() gives a list of ids that the caller hands back to waitingCurrent() and
// waitingCounter(). Once a draft has left the list, resultLine() explains what became of it.
QString cardQuoted(const QString &text)
{
    return QString(u'"' + text + u'"');
}

} // namespace

bool DraftsArea::isListed(const QString &id) const
{
    return approval(id).has_value();
}

std::optional<DraftUndoTick> DraftsArea::undoTick(const QString &id) const
{
    // Everything below needs a pending decision. It also relies on the coordinator existing only
    // during a session, since m_session is read further down without a test.
    if (!m_undo || !m_undo->pending().contains(id))
        return {};
    const std::optional<Approval> draft = approval(id);
    const QString kind = draft ? ApprovalRules::kind(*draft).key : QString();
    // The draft can leave the list while its countdown runs. The headline then comes from the
    // coordinator, and the kind stays empty.
    const QString headline = draft ? ApprovalRules::headline(*draft) : m_undo->headlines().value(id);
    const UndoCoordinator::Pending pending = m_undo->pending().value(id);
    const double window = m_undo->windowSeconds();
    const qint64 now = m_session->time->elapsedMs();
    const double remaining = pending.remaining(window, now);
    // Rounded up: 4.2 seconds left reads 5 and 0.3 still reads 1, so the number drops below 1 only
    // when no time remains.
    const int secondsLeft = int(std::ceil(remaining));
    const bool inFlight = m_undo->inFlight().contains(id);
    const QString word = ApprovalRules::actionWord(kind, pending.action);
    const QString line = UndoHairline::line(kind, pending.action, draft ? HomeCopy::recipients(*draft) : QString());
    // Once the request is in flight the spoken line gets no number, just as showNumber hides it on
    // the card.
    const std::optional<int> shown = inFlight ? std::nullopt : std::optional(secondsLeft);
    DraftUndoTick tick;
    tick.pending = true;
    // The share of the window still left: 3 of 10 seconds gives 0.3. A window of zero gives 0
    // instead of a division by zero.
    tick.fraction = window > 0 ? remaining / window : 0.0;
    tick.secondsLeft = secondsLeft;
    tick.showNumber = secondsLeft >= 1 && !inFlight;
    tick.title = word + QStringLiteral(": ") + headline;
    tick.spoken = ApprovalRules::countdownLine(kind, pending.action, shown) + QStringLiteral(": ") + headline;
    tick.undoLabel = QStringLiteral("Undo ") + word.toLower() + u' ' + headline;
    // Stays false until quietPad has passed since the decision started. Both times must come from
    // the same elapsed clock.
    tick.armed = TapGuard::hasElapsed(pending.startedOn, now, TapGuard::quietPad);
    tick.inFlight = inFlight;
    tick.hairlineLine = line;
    tick.hairlineCount = UndoHairline::countdown(secondsLeft, kind, pending.action);
    tick.hairlineSpoken = line + QStringLiteral(". Undo");
    return tick;
}

std::optional<DraftSendingTick> DraftsArea::sendingTick(const QString &id) const
{
    if (!m_undo)
        return {};
    const auto outcome = m_undo->outcomes().constFind(id);
    if (outcome == m_undo->outcomes().cend() || outcome->kind != UndoCoordinator::Outcome::Sending)
        return {};
    const std::optional<Approval> draft = approval(id);
    const QString kind = draft ? ApprovalRules::kind(*draft).key : QString();
    // `since` is a date and time, so it is compared with now() and not with elapsedMs(). The limit
    // is strict: at 90,000 ms the card still shows progress, at 90,001 ms the longer text.
    const bool stillGoing = outcome->since.msecsTo(m_session->time->now()) > 90'000;
    // A draft with no recorded action is worded as an approval, not as a cancel.
    const bool cancel = m_undo->lastAction().value(id, DecisionAction::Approve) == DecisionAction::Cancel
        && m_undo->lastAction().contains(id);
    const QString word = cancel ? QStringLiteral("Canceling") : ApprovalRules::progressWord(kind);
    DraftSendingTick tick;
    tick.stillGoing = stillGoing;
    tick.status = stillGoing ? QStringLiteral("Still going. Your Zurur iv Adoze has not confirmed this one yet.")
                             : QString(word + QStringLiteral("..."));
    tick.nothingLost
        = stillGoing ? QStringLiteral("Nothing is lost. It stays here until it is confirmed.") : QString();
    return tick;
}

// The key joins verb and id, as in "approve/p7", so the same button on two drafts has two keys.
// When signed out the tap is refused without asking the guard.
bool DraftsArea::guarded(const QString &verb, const QString &id)
{
    return m_session && m_session->allowTap(verb, verb + u'/' + id);
}

void DraftsArea::tapApprove(const QString &id)
{
    if (guarded(QStringLiteral("approve"), id) && m_undo)
        m_undo->start(id, DecisionAction::Approve);
}

bool DraftsArea::tapEdit(const QString &id)
{
    return guarded(QStringLiteral("edit"), id) && startEdit(id);
}

// True only when the draft has a body the editor can change. Otherwise the person is sent to the
// goal's page or to the conversation, and false tells the view to open nothing.
bool DraftsArea::startEdit(const QString &id)
{
    const std::optional<Approval> draft = approval(id);
    if (!draft)
        return false;
    if (ApprovalRules::bodyKey(*draft))
        return true;
    if (homeLayout() && !draft->goal.isEmpty())
        m_ways.openGoal(draft->goal);
    else
        m_ways.talk(QString(QStringLiteral("Edit the draft ") + cardQuoted(draft->summary) + QStringLiteral(": ")));
    return false;
}

void DraftsArea::tapLater(const QString &id, bool quietly)
{
    if (!guarded(QStringLiteral("later"), id) || !m_undo)
        return;
    m_undo->later(id);
    // No test is needed here: guarded() passes only while there is a session.
    if (!quietly)
        m_session->toast(laterToast);
}

// The guard is asked here and not again in confirmCancel(), so answering the view's question is
// not held back a second time. False means either that the tap was held or that the cancel was
// started at once; in both cases there is nothing to ask.
bool DraftsArea::tapCancel(const QString &id, bool confirms)
{
    if (!guarded(QStringLiteral("cancel"), id))
        return false;
    if (confirms)
        return true;
    confirmCancel(id);
    return false;
}

void DraftsArea::confirmCancel(const QString &id)
{
    if (m_undo)
        m_undo->start(id, DecisionAction::Cancel);
}

void DraftsArea::tapRetry(const QString &id)
{
    if (guarded(QStringLiteral("retry"), id) && m_undo)
        m_undo->retry(id);
}

void DraftsArea::askAboutFailure(const QString &id)
{
    const std::optional<Approval> draft = approval(id);
    // A failed draft may no longer be listed, so the version last seen this session supplies the
    // summary.
    const QString summary = draft ? draft->summary : m_lastSeen.value(id).summary;
    if (m_session)
        m_ways.talk(QString(QStringLiteral("What happened with ") + cardQuoted(summary)
                                + QStringLiteral("? Should I try again?")));
}

void DraftsArea::undoWithToast(const QString &id)
{
    if (!m_undo || !m_undo->pending().contains(id))
        return;
    // Action and kind are read before undo(), because the toast needs them after the pending
    // decision is gone.
    const DecisionAction action = m_undo->pending().value(id).action;
    const std::optional<Approval> draft = approval(id);
    const QString kind = draft ? ApprovalRules::kind(*draft).key : QString();
    // Only an undo that took effect may say the draft is back.
    if (m_undo->undo(id))
        m_session->toast(UndoHairline::undoneLine(kind, action));
}

void DraftsArea::settleAfterDecision(bool reduceMotion)
{
    if (m_session)
        m_ways.holdTaps(reduceMotion ? 0 : TapGuard::seconds(TapGuard::motionHold));
}

void DraftsArea::holdBack(const QString &key)
{
    if (m_session)
        m_ways.holdBack(key);
}

bool DraftsArea::takeEditRequest(const QString &id)
{
    // The request is used up by asking, even if startEdit() then sends the person elsewhere. No
    // tap guard applies on this path.
    return m_session && m_ways.takeEditRequest(id) && startEdit(id);
}

QStringList DraftsArea::waitingQueue() const
{
    QStringList queue;
    if (!m_session)
        return queue;
    // Drafts already decided stay in the queue while they are among the items; waitingCurrent()
    // passes over them.
    for (const HomeItem &item : m_order->items())
        if (item.isApproval())
            queue.append(std::get<HomeItem::Approval>(item.value).pid);
    return queue;
}

QString DraftsArea::waitingCurrent(const QStringList &queue) const
{
    if (!m_undo)
        return {};
    for (const QString &id : queue) {
        // Any outcome rules a draft out, a failed one included. With a pending, b failed and c
        // untouched, the walk stops at c.
        if (!approval(id) || !m_undo->isVisible(id) || m_undo->pending().contains(id) || m_undo->inFlight().contains(id)
            || m_undo->outcomes().contains(id))
            continue;
        return id;
    }
    return {};
}

QString DraftsArea::waitingCounter(const QStringList &queue, const QString &current) const
{
    // The place counts in the whole queue, not in what remains: the third of five ids reads "3 of
    // 5" even when the first two are decided. An id outside the queue gives no text.
    const qsizetype place = queue.indexOf(current);
    if (place < 0)
        return {};
    return QString::number(place + 1) + QStringLiteral(" of ") + QString::number(queue.size());
}

QString DraftsArea::newestPendingListed() const
{
    if (!m_undo)
        return {};
    const std::optional<QString> id = m_undo->latestPendingId();
    if (!id || !m_undo->pending().contains(*id) || !approval(*id))
        return {};
    return *id;
}

QString DraftsArea::resultLine(const QString &id) const
{
    // Speaks only for a draft that was seen this session, has left the list and has a recorded
    // decision.
    if (!m_undo || approval(id) || !m_undo->lastAction().contains(id) || !m_lastSeen.contains(id))
        return {};
    // The coordinator turns "already" into "done" once the draft leaves the list.
    if (m_handledElsewhere.contains(id))
        return DraftCard::alreadyText;
    const auto outcome = m_undo->outcomes().constFind(id);
    if (outcome == m_undo->outcomes().cend())
        return {};
    switch (outcome->kind) {
    case UndoCoordinator::Outcome::Already:
        return DraftCard::alreadyText;
    case UndoCoordinator::Outcome::Failed:
        return {};
    case UndoCoordinator::Outcome::Sending:
    case UndoCoordinator::Outcome::Done:
        // The service took the decision and the draft left the list: it went.
        break;
    }
    if (m_undo->lastAction().value(id) == DecisionAction::Cancel)
        return QStringLiteral("Cancelled. Nothing was sent.");
    // The draft is no longer listed at this point, so the text is built from its last seen
    // version.
    return HomeCopy::doneToast(m_lastSeen.value(id));
}
