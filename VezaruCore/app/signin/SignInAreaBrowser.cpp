// Sign-in on the service's web page: the page opens in the browser and comes
// back as a "vezaru://signin" link with a one-time code.
#include "app/signin/SignInArea.h"

#include "base/Log.h"
#include "base/Spawn.h"
#include "session/BrowserSignIn.h"
#include "session/PersonService.h"

namespace {

// Satisfies the callback's code pattern; only the fake services accept it.
const QString demoCode = QStringLiteral("demo-browser-code-0000000000000000");

} // namespace

// Gets a page address from the flow and moves to the waiting state, which reopening, copying the
// link and the fake callback all check for. A failed start leaves the browser state as it was and
// shows only a notice.
QCoro::Task<> SignInArea::beginBrowserSignIn()
{
    // The area may be destroyed while a coroutine is suspended, so a weak pointer is taken before
    // the first wait and tested before members are touched again.
    QPointer<SignInArea> self(this);
    const auto page = co_await m_browser->start(m_setup.personBaseURL, deviceName());
    if (!self)
        co_return;
    if (!page) {
        setNotice(NativeSignIn::message(QStringLiteral("failed")));
        co_return;
    }
    setNotice(std::nullopt);
    setBrowserSignIn(BrowserSignInState::waiting(*page));
}

void SignInArea::openBrowserSignIn(const QUrl &url)
{
    if (!m_setup.fakeBackend()) {
        if (m_setup.opener)
            m_setup.opener(url);
        return;
    }
    // The fake callback must carry the state of the pending record, or it would be judged a
    // mismatch.
    const auto pending = m_browser->pending();
    spawn(runFakeCallback(this, pending ? pending->state : QString()));
}

QCoro::Task<> SignInArea::runFakeCallback(QPointer<SignInArea> self, QString state)
{
    // Stands in for the person finishing on the web page.
    co_await self->m_setup.clock->sleep(4.0);
    // The person may have cancelled during the four seconds; a callback sent now would belong to
    // an abandoned attempt.
    if (!self || self->m_browserSignIn.kind != BrowserSignInState::Kind::Waiting)
        co_return;
    QUrl back(QStringLiteral("vezaru://signin"));
    back.setQuery(QStringLiteral("code=%1&state=%2").arg(demoCode, state));
    co_await self->m_setup.openLink(back);
}

void SignInArea::openSignInPage(const QUrl &url)
{
    if (m_setup.fakeBackend()) {
        openBrowserSignIn(url);
        return;
    }
    // Said as opened until the browser says otherwise; a failed opener answers at once.
    const int attempt = ++m_browserOpenAttempt;
    if (!m_browserOpened) {
        m_browserOpened = true;
        Q_EMIT browserChanged();
    }
    spawn(runOpenSignInPage(this, url, attempt));
}

QCoro::Task<> SignInArea::runOpenSignInPage(QPointer<SignInArea> self, QUrl url, int attempt)
{
    if (!self)
        co_return;
    bool opened = false;
    // The launcher's answer is awaited, the opener's comes at once. With neither set, opened stays
    // false and the page is shown as not opened.
    if (self->m_setup.launcher)
        opened = co_await self->m_setup.launcher(url);
    else if (self->m_setup.opener)
        opened = self->m_setup.opener(url);
    // Only the latest attempt may report. If the page is opened twice, the first answer holds
    // attempt 1 while the counter is at 2, so it is dropped.
    if (!self || attempt != self->m_browserOpenAttempt || opened == self->m_browserOpened)
        co_return;
    if (!opened)
        Log::write([&] { qCWarning(logAuth) << "the browser did not open the sign-in page"; });
    self->m_browserOpened = opened;
    Q_EMIT self->browserChanged();
}

QCoro::Task<> SignInArea::endBrowserSignIn()
{
    QPointer<SignInArea> self(this);
    // The flow drops its attempt before the page goes idle.
    co_await m_browser->cancel();
    if (self)
        setBrowserSignIn(BrowserSignInState::idle());
}

void SignInArea::reportSignInProblem(const QString &text)
{
    // With a session the person is past the sign-in page, so the text goes to a toast instead of
    // the page's notice.
    if (hasSession())
        m_setup.toast(text);
    else
        setNotice(text);
}

QCoro::Task<> SignInArea::completeBrowserSignIn(NativeSignIn::Callback callback)
{
    using Verdict = NativeSignIn::Verdict;
    QPointer<SignInArea> self(this);
    // The flow forgets the pending record for every verdict but a mismatch,
    // before any code is handed out, so one callback is exchanged at most once.
    const Verdict verdict = co_await m_browser->complete(callback);
    if (!self)
        co_return;
    switch (verdict.kind) {
    // The pending record survives a mismatch, so the browser state stays too: the genuine callback
    // can still arrive and finish. The verdicts below have lost their record and return to idle.
    case Verdict::Kind::StateMismatch:
        reportSignInProblem(NativeSignIn::message(QStringLiteral("state")));
        co_return;
    case Verdict::Kind::Expired:
        setBrowserSignIn(BrowserSignInState::idle());
        reportSignInProblem(NativeSignIn::message(QStringLiteral("expired")));
        co_return;
    case Verdict::Kind::Cancelled:
        setBrowserSignIn(BrowserSignInState::idle());
        reportSignInProblem(NativeSignIn::message(QStringLiteral("cancelled")));
        co_return;
    case Verdict::Kind::Failed:
        setBrowserSignIn(BrowserSignInState::idle());
        reportSignInProblem(NativeSignIn::message(verdict.code));
        co_return;
    case Verdict::Kind::Exchange:
        break;
    }
    setBrowserSignIn(BrowserSignInState::finishing());
    setNotice(std::nullopt);
    const auto service = m_setup.personService;
    const auto exchange = co_await service->exchange(verdict.code, verdict.verifier, deviceName(), m_setup.platform);
    if (!self)
        co_return;
    // Reset before the result is examined, so a failed exchange does not leave the page stuck in
    // its finishing state.
    setBrowserSignIn(BrowserSignInState::idle());
    if (!exchange) {
        reportSignInProblem(NativeSignIn::message(NativeSignIn::code(exchange.error())));
        co_return;
    }
    co_await finishNativeExchange(*exchange);
}

QCoro::Task<> SignInArea::finishNativeExchange(NativeExchange exchange)
{
    // Nothing in this object is touched after the wait, so this path needs no weak pointer.
    if (exchange.seat) {
        co_await m_setup.startSession(*exchange.seat, exchange.personToken);
        co_return;
    }
    QPointer<SignInArea> self(this);
    // Saved before any seat work, so that a later retry, which passes no token, can load it.
    co_await m_personTokens.save(exchange.personToken);
    if (!self)
        co_return;
    switch (exchange.seatStatus) {
    // For these three the seat has already been asked for, so polling is enough. Ready is polled
    // as well, because the session to sign in with comes from the poller's outcome.
    case SeatStatus::Queued:
    case SeatStatus::Provisioning:
    case SeatStatus::Ready:
        pollSeat(exchange.personToken);
        co_return;
    case SeatStatus::None:
    case SeatStatus::Error:
        co_await setUpSeat(exchange.personToken);
        co_return;
    }
}
