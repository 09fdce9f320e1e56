// The first run: a person without a working seat gets one started and polled,
// sees the intro cards once per device, and ends signed in.
#include "app/signin/SignInArea.h"

#include "base/Log.h"
#include "base/Spawn.h"
#include "session/FirstRun.h"
#include "session/PersonService.h"
#include "session/SeatPoller.h"
#include "session/SeatStarter.h"

#include <QSettings>

namespace {

// Carries a person token through to a signed-in session: setUpSeat asks for a seat, pollSeat
// watches it, the finished seat is held in m_readySeat while the intro cards show, and
// completeFirstRun hands it to startSession. Starting and polling share one slot, m_seatTask, so
// beginning either cancels what ran before, and a cancelled run must not change the stage. The
// stage in m_firstRun drives the screens; clearing it leaves the first run. At launch a kept token
// can re-enter the same path, and a greeting owed to a client is remembered in the settings until
// it is sent.
const QString lostTouch
    = QStringLiteral("We lost touch with Vezaru for a moment. Check your connection, then try again.");
const QString sideways
    = QStringLiteral("Something went sideways while we set things up. It is not you. Let's try again.");
const QString tooLong = QStringLiteral(
    "This is taking longer than usual. Give it another go, and if it still sticks we will sort it out.");
const QString timedOut
    = QStringLiteral("Your sign-in timed out. Please sign in again and we will pick up where we left off.");

constexpr int startAttempts = 30;
// 900 seconds gives a seat 15 minutes before polling gives up.
constexpr double pollLimitSeconds = 900;

// Builds a fresh setting-up stage from each reply, so details from an earlier reply do not linger.
FirstRunStage settingUpWith(const SeatStatusReply &reply)
{
    FirstRunStage stage = FirstRunStage::settingUp();
    stage.status = seatStatusText(reply.status);
    stage.stage = reply.stage;
    stage.etaSeconds = reply.etaSeconds;
    return stage;
}

} // namespace

void SignInArea::cancelSeatTask()
{
    if (m_seatTask) {
        m_seatTask->cancel();
        m_seatTask.reset();
    }
}

void SignInArea::forgetPersonToken()
{
    m_personTokens.set(std::nullopt);
}

// Hands the token on directly as well as saving it, so the seat setup does not depend on the save
// having finished. The stage is set before the spawn, so the screen changes at once.
void SignInArea::beginFirstRun(const QString &personToken)
{
    m_personTokens.save(personToken);
    setRequest(SignInState::idle());
    setFirstRun(FirstRunStage::settingUp());
    spawn(runBeginFirstRun(this, personToken));
}

QCoro::Task<> SignInArea::runBeginFirstRun(QPointer<SignInArea> self, QString personToken)
{
    if (self)
        co_await self->setUpSeat(personToken);
}

QCoro::Task<> SignInArea::setUpSeat(std::optional<QString> personToken)
{
    QPointer<SignInArea> self(this);
    // The flows that just got the token hand it over; a retry reads the kept one.
    std::optional<QString> token = std::move(personToken);
    if (!token) {
        token = co_await m_personTokens.load();
        if (!self)
            co_return;
    }
    if (!token) {
        // With no token there is nobody to set up a seat for, so the first run ends and the
        // sign-in page is left to take over.
        setFirstRun(std::nullopt);
        co_return;
    }
    setFirstRun(FirstRunStage::settingUp());
    // The earlier run is cancelled before its slot is overwritten; afterwards nothing here could
    // reach it, and two runs would compete over the stage.
    cancelSeatTask();
    // One copy stays in m_seatTask and the other travels with the coroutine, so cancelling through
    // the member is seen by the running start.
    const CancelToken task;
    m_seatTask = task;
    OneShot<bool> done;
    spawn(runSeatStart(this, *token, task, done));
    // Waits until the start is answered and handled, but not for the polling that may follow,
    // which pollSeat spawns on its own.
    co_await done;
}

QCoro::Task<> SignInArea::runSeatStart(QPointer<SignInArea> self, QString token, CancelToken cancel, OneShot<bool> done)
{
    const auto service = self->m_setup.personService;
    const SeatStarter::Outcome outcome
        = co_await SeatStarter::start(service, token, startAttempts, self->m_setup.clock, cancel);
    // After a cancel the slot may already belong to a newer run, which handling this outcome would
    // cancel in turn.
    if (self && !cancel.isCancelled())
        self->handleSeatStart(outcome, token);
    // Set after a cancelled start too; otherwise setUpSeat would wait forever.
    done.set(true);
}

void SignInArea::handleSeatStart(SeatStarter::Outcome outcome, const QString &personToken)
{
    switch (outcome) {
    case SeatStarter::Outcome::Started:
        // This cancels the start's own token, which no longer matters since its outcome is in, and
        // puts the poll's token in the slot.
        pollSeat(personToken);
        return;
    case SeatStarter::Outcome::NotInvited:
        cancelSeatTask();
        setFirstRun(FirstRunStage::of(FirstRunStage::Kind::NotInvited));
        return;
    case SeatStarter::Outcome::Waitlist:
        cancelSeatTask();
        setFirstRun(FirstRunStage::of(FirstRunStage::Kind::Waitlist));
        return;
    // The service no longer accepts the token, so it is forgotten and the person goes back to
    // signing in, with a notice saying why.
    case SeatStarter::Outcome::SignedOut:
        cancelSeatTask();
        forgetPersonToken();
        setFirstRun(std::nullopt);
        setNotice(timedOut);
        return;
    case SeatStarter::Outcome::Connection:
        cancelSeatTask();
        setFirstRun(FirstRunStage::failed(lostTouch));
        return;
    case SeatStarter::Outcome::Failed:
        cancelSeatTask();
        setFirstRun(FirstRunStage::failed(sideways));
        return;
    // Whoever cancelled decides what is shown next.
    case SeatStarter::Outcome::Cancelled:
        return;
    }
}

void SignInArea::pollSeat(const QString &personToken)
{
    // A setting-up stage already on screen is kept, so its status details do not blink away when
    // polling begins.
    if (!m_firstRun || m_firstRun->kind != FirstRunStage::Kind::SettingUp)
        setFirstRun(FirstRunStage::settingUp());
    cancelSeatTask();
    const CancelToken task;
    m_seatTask = task;
    spawn(runSeatPoll(this, personToken, task));
}

QCoro::Task<> SignInArea::runSeatPoll(QPointer<SignInArea> self, QString token, CancelToken cancel)
{
    const auto service = self->m_setup.personService;
    const std::function<void(const SeatStatusReply &)> observe = [self](const SeatStatusReply &reply) {
        // Progress may only refresh the setting-up screen; a late reply must not pull the person
        // back from another stage.
        if (self && self->m_firstRun && self->m_firstRun->kind == FirstRunStage::Kind::SettingUp)
            self->setFirstRun(settingUpWith(reply));
    };
    const SeatPoller::Outcome outcome = co_await SeatPoller::run(
        service, token, self->m_setup.baseURL, SeatPoller::defaultInterval, pollLimitSeconds, self->m_setup.clock, cancel, observe);
    if (self && !cancel.isCancelled())
        co_await self->handleSeatPoll(outcome, token);
}

QCoro::Task<> SignInArea::handleSeatPoll(SeatPoller::Outcome outcome, QString personToken)
{
    switch (outcome.kind) {
    case SeatPoller::Outcome::Kind::Ready:
        cancelSeatTask();
        Log::write([&] { qCInfo(logFirstRun) << "seat ready"; });
        // Stored before either branch, because completeFirstRun takes the seat from here and would
        // end the first run without signing in if it were empty.
        m_readySeat = ReadySeat{outcome.session, personToken};
        if (m_setup.defaults->value(introSeenKey).toBool())
            co_await completeFirstRun();
        else
            setFirstRun(FirstRunStage::introCard(0));
        co_return;
    case SeatPoller::Outcome::Kind::Failed:
        // The slot is emptied before the problem is shown, so a retry starts from a clean state.
        cancelSeatTask();
        showSeatProblem(outcome.problem);
        co_return;
    case SeatPoller::Outcome::Kind::Cancelled:
        co_return;
    }
}

void SignInArea::showSeatProblem(SeatPoller::Problem problem)
{
    switch (problem) {
    case SeatPoller::Problem::SetupFailed:
        setFirstRun(FirstRunStage::failed(sideways));
        return;
    case SeatPoller::Problem::SignedOut:
        forgetPersonToken();
        setFirstRun(std::nullopt);
        setNotice(timedOut);
        return;
    case SeatPoller::Problem::Connection:
        setFirstRun(FirstRunStage::failed(lostTouch));
        return;
    case SeatPoller::Problem::TooLong:
        setFirstRun(FirstRunStage::failed(tooLong));
        return;
    case SeatPoller::Problem::NotStarted:
        setFirstRun(FirstRunStage::welcome(QString()));
        return;
    }
}

// Moves one card on, or finishes after the last. With three cards, card 1 leads to card 2, and
// from card 2 the next index 3 reaches the size and completes the first run.
QCoro::Task<> SignInArea::advanceIntro()
{
    if (!m_firstRun || m_firstRun->kind != FirstRunStage::Kind::Intro)
        co_return;
    const int next = m_firstRun->intro + 1;
    if (next >= FirstRun::cards().size()) {
        co_await completeFirstRun();
        co_return;
    }
    setFirstRun(FirstRunStage::introCard(next));
}

QCoro::Task<> SignInArea::completeFirstRun()
{
    // A quick second tap must not wire the signed-in services twice: the held
    // seat is taken at once and later calls wait for nothing.
    if (m_finishingFirstRun)
        co_return;
    // Fake runs do not mark the intro as seen, so the cards can be shown again.
    if (!m_setup.fakeBackend())
        m_setup.defaults->setValue(introSeenKey, true);
    const std::optional<ReadySeat> seat = std::exchange(m_readySeat, std::nullopt);
    if (!seat) {
        setFirstRun(std::nullopt);
        co_return;
    }
    if (m_setup.fakeBackend()) {
        setFirstRun(std::nullopt);
        setNotice(QStringLiteral("Fake backend: the first run is done. Nothing was signed in."));
        co_return;
    }
    QPointer<SignInArea> self(this);
    m_finishingFirstRun = true;
    // Written before the session starts, so restoreFirstGreetingPending can still find the
    // greeting owed if the app closes before it is sent.
    m_setup.defaults->setValue(firstGreetingKey, seat->session.client);
    setFirstRun(std::nullopt);
    co_await m_setup.startSession(seat->session, seat->personToken);
    if (!self)
        co_return;
    // Lowered before the session check, so leaving early below does not block a later first run.
    m_finishingFirstRun = false;
    // Signed out while the first refresh ran: the greeting is nobody's now.
    const auto session = m_setup.session();
    if (!session || session->client != seat->session.client)
        co_return;
    setFirstGreetingPending(true);
    m_setup.firstRunDone();
}

QCoro::Task<> SignInArea::leaveAccount()
{
    // Cancelled first, so that a poll finishing while the token is being cleared cannot bring back
    // a stage or a seat.
    cancelSeatTask();
    m_readySeat.reset();
    QPointer<SignInArea> self(this);
    co_await m_personTokens.set(std::nullopt);
    if (!self)
        co_return;
    setFirstRun(std::nullopt);
    setNotice(std::nullopt);
}

QCoro::Task<> SignInArea::resumeAtLaunch()
{
    // A session or a first run in progress takes precedence over a kept token.
    if (hasSession() || m_firstRun || m_setup.fakeBackend())
        co_return;
    QPointer<SignInArea> self(this);
    const auto token = co_await m_personTokens.load();
    if (!self || !token)
        co_return;
    // Spawned so that the caller does not wait for the service's answer.
    spawn(runLaunchSeatCheck(this, *token));
}

QCoro::Task<> SignInArea::runLaunchSeatCheck(QPointer<SignInArea> self, QString token)
{
    const auto service = self->m_setup.personService;
    const auto reply = co_await service->seatStatus(token);
    // Signed in meanwhile: this answer is about a token that may be gone.
    if (!self || self->hasSession() || self->m_firstRun)
        co_return;
    if (!reply) {
        // Other errors say nothing about the token, so it stays for the next launch. Only a
        // refusal proves it useless.
        if (reply.error().kind() != APIError::Kind::Unauthorized)
            co_return;
        // Forget only the token asked about; a sign-in meanwhile may have kept another.
        const std::optional<QString> kept = co_await self->m_personTokens.load();
        if (self && kept == token)
            co_await self->m_personTokens.set(std::nullopt);
        co_return;
    }
    switch (reply->status) {
    case SeatStatus::Queued:
    case SeatStatus::Provisioning:
    case SeatStatus::Ready:
        // The work is already under way on the service's side, so this joins it instead of asking
        // for another start.
        self->pollSeat(token);
        co_return;
    case SeatStatus::None:
    case SeatStatus::Error:
        co_await self->setUpSeat(token);
        co_return;
    }
}

// ---- first greeting

void SignInArea::restoreFirstGreetingPending()
{
    const auto session = m_setup.session();
    if (!session) {
        setFirstGreetingPending(false);
        return;
    }
    const QVariant owed = m_setup.defaults->value(firstGreetingKey);
    // The greeting is owed to one client: if the settings name client A and client B is signed in,
    // nothing is pending.
    setFirstGreetingPending(owed.isValid() && owed.toString() == session->client);
}

QCoro::Task<> SignInArea::sendFirstGreeting(std::optional<QString> message)
{
    // Flag and setting are cleared before the wait, so neither a second look at the screen nor a
    // relaunch offers the greeting again.
    setFirstGreetingPending(false);
    m_setup.defaults->remove(firstGreetingKey);
    co_await m_setup.sayFirst(std::move(message));
}
