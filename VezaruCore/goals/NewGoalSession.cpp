/*
 * Runs one sheet's requests as coroutines over the flow and turns state changes into Qt signals.
 * An action takes a Shown copy, changes the flow, then gives the copy to publish(), which emits
 * only the differences. The session can be destroyed while a request is out, so a QPointer to
 * itself is tested before members are used again, and values needed after that are copied to
 * locals first. Discards go through a static function that needs no session.
 */
#include "goals/NewGoalSession.h"

#include "base/Log.h"
#include "goals/GoalHelperWrites.h"
#include "goals/GoalWriteSend.h"
#include "goals/HelperFaceUpdate.h"

NewGoalSession::NewGoalSession(QPointer<APIClient> client, QObject *parent) : QObject(parent), m_client(client)
{ }

// Only meet is handled here. With a create or keep still out, the suspended coroutine finds the
// session gone and does the clean-up itself.
NewGoalSession::~NewGoalSession()
{
    // Dropped without close() while a helper was on show: the goal is not kept.
    if (m_flow.stage == NewGoalFlow::Stage::meet && m_flow.meet)
        throwAwayWith(m_client, m_flow.meet->goalId);
}

void NewGoalSession::setWords(const QString &words)
{
    if (words == m_words)
        return;
    m_words = words;
    Q_EMIT wordsChanged();
}

QString NewGoalSession::goalId() const
{
    // The flow holds on to its goal after a discard, so this does not turn empty when the sheet
    // closes.
    return m_flow.meet ? m_flow.meet->goalId : QString();
}

QString NewGoalSession::goalTitle() const
{
    return m_flow.meet ? m_flow.meet->title : QString();
}

QString NewGoalSession::helperName() const
{
    return m_flow.meet ? m_flow.meet->helper.name : QString();
}

QString NewGoalSession::helperShape() const
{
    return m_flow.meet ? HelperShapes::rawValue(m_flow.meet->helper.shape) : QString();
}

QString NewGoalSession::helperColour() const
{
    return m_flow.meet ? m_flow.meet->helper.colour : QString();
}

NewGoalSession::Shown NewGoalSession::shown() const
{
    return Shown{m_flow, m_drawing, canTryAnother(), canKeep()};
}

void NewGoalSession::publish(const Shown &before)
{
    if (before.flow.stage != m_flow.stage)
        Q_EMIT stageChanged();
    if (before.flow.meet != m_flow.meet)
        Q_EMIT meetChanged();
    if (before.flow.exhausted != m_flow.exhausted)
        Q_EMIT exhaustedChanged();
    if (before.flow.draws != m_flow.draws)
        Q_EMIT drawsChanged();
    if (before.flow.error != m_flow.error)
        Q_EMIT errorChanged();
    if (before.drawing != m_drawing)
        Q_EMIT drawingChanged();
    // Both controls depend on the stage and on m_drawing, so the results are compared rather than
    // one field.
    if (before.canTryAnother != canTryAnother() || before.canKeep != canKeep())
        Q_EMIT controlsChanged();
}

QCoro::Task<bool> NewGoalSession::start()
{
    QPointer<NewGoalSession> self(this);
    // Trimmed and copied before the wait, so typing during the request does not alter what was
    // sent.
    const QString words = m_words.trimmed();
    if (m_closed || words.isEmpty())
        co_return false;
    const Shown before = shown();
    if (!m_flow.start())
        co_return false;
    const QString nonce = m_nonce.valueFor(words);
    publish(before);

    // A local copy, because the clean-up below may need the client after the session is gone.
    const QPointer<APIClient> client = m_client;
    const APIResult<JSONValue> reply = co_await GoalWriteSend::send(client, GoalWrites::create(words, nonce));
    if (!self) {
        // The session went with its sheet; a goal made meanwhile is not left behind.
        if (reply)
            if (const auto meet = MeetStart::from(replyData(*reply)))
                co_await throwAwayWith(client, meet->goalId);
        co_return false;
    }

    // Stands when a reply arrives but holds no usable goal; the other branches overwrite it.
    NewGoalOutcome outcome = NewGoalOutcome::failed(APIError::decoding(GoalWrites::createName).message());
    if (reply) {
        if (auto meet = MeetStart::from(replyData(*reply)))
            outcome = NewGoalOutcome::started(std::move(*meet));
        else
            Log::write([&] { qCWarning(logAPI) << "goal-create answered without a goal and a named helper"; });
    } else {
        outcome = NewGoalOutcome::from(reply.error(), m_cap);
    }
    // A fresh snapshot, since close() may have changed and published the flow during the wait.
    const Shown after = shown();
    // Holds an id only when the sheet closed while the create was out.
    const std::optional<QString> toss = m_flow.apply(outcome);
    publish(after);
    if (m_flow.stage == NewGoalFlow::Stage::meet && m_flow.meet)
        Q_EMIT announcement(NewGoalFlow::setUpLine(m_flow.meet->helper, m_flow.meet->title, m_facesOn));
    if (toss)
        co_await throwAway(*toss);
    // True means the request was answered, not that a goal was made; a failure shows in the flow's
    // error.
    co_return true;
}

QCoro::Task<bool> NewGoalSession::tryAnother()
{
    QPointer<NewGoalSession> self(this);
    if (m_closed || !canTryAnother())
        co_return false;
    // Held to match the reply against the goal on the sheet afterwards.
    const QString goal = goalId();
    Shown before = shown();
    // Turns both canTryAnother() and canKeep() false until the reply is in.
    m_drawing = true;
    publish(before);

    const APIResult<JSONValue> reply
        = co_await GoalWriteSend::send(m_client, GoalWrites::helperOp(QStringLiteral("another"), goal));
    if (!self)
        co_return false;
    // Taken while m_drawing is still true, so that publish() reports it falling.
    before = shown();
    m_drawing = false;
    // Only the goal still on the sheet takes the reply.
    if (goalId() == goal) {
        const int drawsBefore = m_flow.draws;
        m_flow.drew(reply ? MeetAnother::from(replyData(*reply)) : std::nullopt);
        // A failed, exhausted or too late reply leaves the count unchanged, so only a new helper
        // is announced.
        if (m_flow.draws != drawsBefore && m_flow.meet)
            Q_EMIT announcement(NewGoalFlow::meetAnnouncement(m_flow.meet->helper));
    }
    publish(before);
    co_return true;
}

QCoro::Task<bool> NewGoalSession::keep()
{
    QPointer<NewGoalSession> self(this);
    // No keep while a draw is out: the service would keep a helper not yet shown.
    if (m_closed || !canKeep())
        co_return false;
    Shown before = shown();
    if (!m_flow.keep())
        co_return false;
    publish(before);
    // Copied because a failed keep must still name the goal if the session is gone.
    const QString goal = goalId();
    const QPointer<APIClient> client = m_client;

    const APIResult<JSONValue> reply
        = co_await GoalWriteSend::send(client, GoalWrites::helperOp(QStringLiteral("keep"), goal));
    if (!self) {
        // The sheet went away with the keep out; a failed keep leaves no goal undecided.
        if (!reply)
            co_await throwAwayWith(client, goal);
        co_return false;
    }
    before = shown();
    if (reply) {
        // The helper the service kept is the one the person ends up with.
        if (const auto kept = HelperFaceUpdate::from(replyData(*reply)); kept && m_flow.meet)
            m_flow.meet->helper = kept->helper;
        m_flow.kept(std::nullopt);
    } else {
        m_flow.kept(reply.error().message());
    }
    publish(before);
    // This also happens after close(), which leaves a keep in flight alone: a keep that succeeds
    // still counts.
    if (m_flow.stage == NewGoalFlow::Stage::kept) {
        Q_EMIT goalKept(goal);
        co_return true;
    }
    if (m_closed) {
        // The sheet closed while the keep was out and the keep failed: the
        // goal would stay undecided, so it goes the way of any goal not kept.
        before = shown();
        // The failed keep has just put the stage back to meet, which is what makes discard()
        // return the id.
        const std::optional<QString> toss = m_flow.discard();
        publish(before);
        if (toss)
            co_await throwAway(*toss);
    }
    co_return false;
}

QCoro::Task<void> NewGoalSession::close()
{
    if (m_closed)
        co_return;
    // Set before publishing, so a slot that reacts to the signals cannot start another request.
    m_closed = true;
    const Shown before = shown();
    // Yields nothing while a create or keep is out; start() or keep() then finishes the clean-up.
    const std::optional<QString> toss = m_flow.discard();
    publish(before);
    if (toss)
        co_await throwAway(*toss);
}

// The id is taken by value because a reference could dangle once the coroutine suspends.
QCoro::Task<void> NewGoalSession::throwAway(QString goalId)
{
    QPointer<NewGoalSession> self(this);
    const bool done = co_await throwAwayWith(m_client, goalId);
    // Emitted only when the discard went through.
    if (self && done)
        Q_EMIT goalThrownAway(goalId);
}

QCoro::Task<bool> NewGoalSession::throwAwayWith(QPointer<APIClient> client, QString goalId)
{
    // One attempt: a failure is logged and reported as false, with no retry.
    const APIResult<JSONValue> reply
        = co_await GoalWriteSend::send(client, GoalWrites::helperOp(QStringLiteral("discard"), goalId));
    if (!reply)
        Log::write([&] { qCWarning(logAPI) << "could not throw away a new goal:" << reply.error(); });
    co_return bool(reply);
}
