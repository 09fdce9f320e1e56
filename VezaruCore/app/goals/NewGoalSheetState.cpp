/*
 * Backs the new-goal sheet by turning the goal session's stage, the home payload and the dictation
 * into the strings and flags QML reads. Nothing derived is cached: the getters work their answer
 * out on each read, and changes in those sources are relayed through the one changed() signal.
 * start(), keep() and tryAnother() check m_closed and the session's readiness, then spawn a
 * session coroutine. The area owns the session, so the destructor hands it to retire() instead of
 * deleting it.
 */
#include "app/goals/NewGoalSheetState.h"

#include "app/goals/GoalsArea.h"
#include "base/Spawn.h"
#include "goals/NewGoalFlow.h"
#include "goals/NewGoalOutcome.h"
#include "goals/NewGoalSession.h"

namespace {

// Null while the area, its home store or the store's value is missing. The result is not owned, so
// read it at once and do not carry it across a co_await.
const HomePayload *payloadOf(const GoalsArea *goals)
{
    const HomeStore *home = goals ? goals->home() : nullptr;
    return home && home->value() ? &*home->value() : nullptr;
}

} // namespace

NewGoalSheetState::NewGoalSheetState(GoalsArea *goals, SpeechEngine *speech, QObject *parent)
    : QObject(parent), m_voice(new VoiceInput(speech, this))
{
    // The heard text is the whole dictation so far: it replaces the words.
    connect(m_voice, &VoiceInput::heard, this, [this](const QString &text) { setText(text); });
    connect(m_voice, &VoiceInput::stateChanged, this, &NewGoalSheetState::changed);
    connect(m_voice, &VoiceInput::errorChanged, this, &NewGoalSheetState::changed);
    attach(goals);
}

void NewGoalSheetState::attach(GoalsArea *goals)
{
    if (!goals || m_goals)
        return;
    m_goals = goals;
    // Owned by the area, not the sheet: a request still out when the sheet
    // closes settles on it (see retire()).
    m_session = new NewGoalSession(QPointer<APIClient>(goals->api()), goals);
    // The braced list compiles only while all six signals share one signature; a signal with other
    // arguments needs its own connect.
    for (auto signal : {&NewGoalSession::stageChanged, &NewGoalSession::meetChanged, &NewGoalSession::exhaustedChanged,
                        &NewGoalSession::drawsChanged, &NewGoalSession::errorChanged, &NewGoalSession::controlsChanged})
        connect(m_session, signal, this, &NewGoalSheetState::changed);
    connect(m_session, &NewGoalSession::announcement, goals, &GoalsArea::announce);
    // On the area: a keep that lands after the sheet closed still opens the goal.
    connect(m_session, &NewGoalSession::goalKept, goals,
            [goals = QPointer<GoalsArea>(goals)](const QString &goalId) { spawn(settleKept(goals, goalId)); });
    connect(goals, &GoalsArea::sessionChanged, this, &NewGoalSheetState::changed);
    if (HomeStore *home = goals->home())
        connect(home, &ResourceStoreBase::valueChanged, this, &NewGoalSheetState::changed);
    Q_EMIT changed();
}

NewGoalSheetState::~NewGoalSheetState()
{
    m_voice->stop();
    // retire() is static and takes its own QPointer, so it can run on after this object is gone.
    spawn(retire(m_session));
}

QCoro::Task<> NewGoalSheetState::retire(QPointer<NewGoalSession> session)
{
    if (!session)
        co_return;
    co_await session->close();
    // The area owns the session and may be destroyed during the wait, taking the session with it.
    if (!session)
        co_return;
    if (session->stage() != NewGoalSession::Stage::keeping) {
        session->deleteLater();
        co_return;
    }
    // A keep is out: the session goes once it has its answer.
    QObject::connect(session, &NewGoalSession::stageChanged, session, [s = session.data()] {
        // The session is both sender and context of this connection, so the raw pointer cannot
        // outlive it. It uses deleteLater() rather than delete because the session is still
        // emitting stageChanged here.
        if (s->stage() != NewGoalSession::Stage::keeping)
            s->deleteLater();
    });
}

// Static and given only the area, because the sheet may be gone when the keep lands. Closing the
// sheet and routing come before the first co_await, so the goal opens without waiting for the two
// refreshes.
QCoro::Task<> NewGoalSheetState::settleKept(QPointer<GoalsArea> goals, QString goalId)
{
    if (!goals)
        co_return;
    goals->keep(goalId);
    // Only the new-goal sheet closes; another sheet opened meanwhile stays.
    goals->closeSheet(HomeSheet::Kind::NewGoal);
    // The goal goes on top of the present route: from [A], keeping B gives [A, B].
    QList<Route> route = goals->route();
    route.append(Route::goal(goalId));
    goals->setRoute(route);
    if (HomeStore *home = goals->home())
        co_await home->refresh(true, false);
    if (goals && goals->goals())
        co_await goals->goals()->refresh(true, false);
}

void NewGoalSheetState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_session)
        m_session->setWords(text);
    Q_EMIT textChanged();
    Q_EMIT changed();
}

QString NewGoalSheetState::stage() const
{
    // Indexed by the stage's number, so the order must follow NewGoalSession::Stage: number 2
    // reads "meet". A new stage needs its word at the same place, or the lookup shifts or runs
    // past the end.
    static const char *const words[] = {"compose", "starting", "meet", "keeping", "kept", "discarded"};
    return m_session ? QString::fromLatin1(words[int(m_session->stage())]) : QStringLiteral("discarded");
}

NewGoalSheetState::View NewGoalSheetState::view() const
{
    if (!m_session)
        return View::Compose;
    using Stage = NewGoalSession::Stage;
    const Stage now = m_session->stage();
    // The meeting stays up through keeping and kept, so the sheet does not fall back to the words
    // while the keep is out.
    if (m_session->flow().meet && (now == Stage::meet || now == Stage::keeping || now == Stage::kept))
        return View::Meet;
    // Asked only in compose: if home reports the cap reached while a start is out, the view stays
    // Compose.
    if (atCap() && now == Stage::compose)
        return View::Full;
    return View::Compose;
}

QString NewGoalSheetState::title() const
{
    const HomePayload *payload = payloadOf(m_goals);
    return NewGoalFlow::title(payload ? payload->owner.cos : QString());
}

QString NewGoalSheetState::prompt() const
{
    return NewGoalFlow::prompt;
}

QString NewGoalSheetState::placeholder() const
{
    return NewGoalFlow::placeholder;
}

QString NewGoalSheetState::hint() const
{
    const HomePayload *payload = payloadOf(m_goals);
    return NewGoalFlow::hint(payload ? payload->owner.cos : QString());
}

QString NewGoalSheetState::fullText() const
{
    const HomePayload *payload = payloadOf(m_goals);
    return NewGoalOutcome::fullText(payload ? payload->owner.cos : QString(),
                                    payload ? payload->counts.max : HomeCounts().max);
}

QString NewGoalSheetState::closeLabel() const
{
    return view() == View::Full ? QStringLiteral("Close") : QStringLiteral("Cancel");
}

bool NewGoalSheetState::atCap() const
{
    // With a max of 5, both 5 and 6 active goals are at the cap. An unloaded home counts as below
    // it.
    const HomePayload *payload = payloadOf(m_goals);
    return payload && payload->counts.active >= payload->counts.max;
}

bool NewGoalSheetState::canStart() const
{
    return m_session && m_session->stage() == NewGoalSession::Stage::compose && !m_text.trimmed().isEmpty();
}

QString NewGoalSheetState::startLabel() const
{
    return NewGoalFlow::startLabel(m_session && m_session->stage() == NewGoalSession::Stage::starting);
}

QString NewGoalSheetState::error() const
{
    // The lock note hides the session's own error until the next start, keep or draw gets past its
    // checks and clears it.
    if (!m_lockNote.isEmpty())
        return m_lockNote;
    return m_session ? m_session->error() : QString();
}

bool NewGoalSheetState::listening() const
{
    // Starting counts: the button already offers to stop.
    return m_voice->isActive();
}

QString NewGoalSheetState::voiceLabel() const
{
    return NewGoalFlow::voiceLabel(listening());
}

GoalHelperFace NewGoalSheetState::helper() const
{
    if (!m_session || !m_session->flow().meet)
        return {};
    const MeetStart &meet = *m_session->flow().meet;
    return {meet.helper.name, HelperShapes::rawValue(meet.helper.shape), meet.helper.colour, meet.helper.initial,
            meet.title};
}

NewGoalMeet NewGoalSheetState::meet() const
{
    if (!m_session || !m_session->flow().meet)
        return {};
    const NewGoalFlow &flow = m_session->flow();
    const MeetStart &meet = *flow.meet;
    const HomePayload *payload = payloadOf(m_goals);
    const QString cos = payload ? payload->owner.cos : QString();
    const bool faces = facesOn();
    // Filled by position, so the order must match the fields of NewGoalMeet; two swapped strings
    // would still compile. Once the draws are exhausted, the try-another flag turns false and the
    // exhausted line is filled; with faces off the flag is false either way.
    return {
        NewGoalFlow::meetTitle(meet.helper, faces),
        NewGoalFlow::setUpLine(meet.helper, meet.title, faces),
        meet.title,
        NewGoalFlow::meetBody(meet.helper, cos, faces),
        meet.helper.reasonLine,
        NewGoalFlow::keepLabel(meet.helper, faces),
        NewGoalFlow::tryAnother,
        faces && !flow.exhausted,
        flow.exhausted ? NewGoalFlow::exhaustedLine(meet.helper, cos) : QString(),
    };
}

bool NewGoalSheetState::facesOn() const
{
    const HomePayload *payload = payloadOf(m_goals);
    return !payload || payload->viewer.facesOn;
}

bool NewGoalSheetState::quick() const
{
    return m_session && m_session->draws() > 1;
}

bool NewGoalSheetState::keeping() const
{
    return m_session && m_session->stage() == NewGoalSession::Stage::keeping;
}

bool NewGoalSheetState::canKeep() const
{
    return m_session && m_session->canKeep();
}

bool NewGoalSheetState::canTryAnother() const
{
    return m_session && m_session->canTryAnother();
}

void NewGoalSheetState::setLockNote(const QString &note)
{
    if (note == m_lockNote)
        return;
    m_lockNote = note;
    Q_EMIT changed();
}

void NewGoalSheetState::start()
{
    if (m_closed || !canStart())
        return;
    if (m_goals->locked()) {
        setLockNote(SessionBundle::lockedText);
        return;
    }
    setLockNote({});
    m_voice->stop();
    // Cap and faces are handed over at each start, as home may have changed since attach(). With
    // no home value no cap is passed on.
    if (HomeStore *home = m_goals->home(); home && home->value())
        m_session->setGoalCap(home->value()->counts.max);
    m_session->setFacesOn(facesOn());
    spawn(m_session->start());
}

void NewGoalSheetState::keep()
{
    if (m_closed || !canKeep())
        return;
    if (m_goals->locked()) {
        setLockNote(SessionBundle::lockedText);
        return;
    }
    setLockNote({});
    spawn(m_session->keep());
}

void NewGoalSheetState::tryAnother()
{
    if (m_closed || !canTryAnother())
        return;
    setLockNote({});
    spawn(m_session->tryAnother());
}

void NewGoalSheetState::toggleVoice()
{
    if (m_closed)
        return;
    m_voice->toggle();
}

void NewGoalSheetState::close()
{
    m_voice->stop();
    // The flag makes the session's close go out once from here and blocks later actions. The
    // destructor's retire() still calls close() on the same session, so that call must bear being
    // repeated.
    if (!m_closed) {
        m_closed = true;
        if (m_session)
            spawn(m_session->close());
    }
    if (m_goals)
        m_goals->closeSheet(HomeSheet::Kind::NewGoal);
}
