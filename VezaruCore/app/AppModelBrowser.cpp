// Sign-in on the service's web page: the page opens in the browser and comes
// back as a "vezaru://signin" link with a one-time code.
#include "app/AppModel.h"

#include "base/Log.h"
#include "base/Spawn.h"
#include "session/PersonService.h"

namespace {

// Satisfies the callback's code pattern; only the fake services accept it.
const QString demoCode = QStringLiteral("demo-browser-code-0000000000000000");

} // namespace

// Asks the browser flow for a sign-in page and keeps it in the Waiting state, which
// reopenBrowserSignIn and runFakeCallback later test. It opens nothing itself; openSignInPage is
// the step that shows the page.
QCoro::Task<> AppModel::startBrowserSignIn()
{
    // The model can be destroyed while this task is suspended, so the guarded pointer is tested
    // after the await and before any member is touched.
    QPointer<AppModel> self(this);
    const auto page = co_await m_browser->start(m_personBaseURL, m_deviceName);
    if (!self)
        co_return;
    if (!page) {
        m_signInArea->setNotice(NativeSignIn::message(QStringLiteral("failed")));
        co_return;
    }
    m_signInArea->setNotice(std::nullopt);
    setBrowserSignIn(BrowserSignInState::waiting(*page));
}

// With the fake backend no browser is involved: a simulated callback is started, carrying the
// state of the pending sign-in so that the flow can match it.
void AppModel::openBrowserSignIn(const QUrl &url)
{
    if (!m_fakeBackend) {
        if (m_opener)
            m_opener(url);
        return;
    }
    const auto pending = m_browser->pending();
    spawn(runFakeCallback(this, pending ? pending->state : QString()));
}

QCoro::Task<> AppModel::runFakeCallback(QPointer<AppModel> self, QString state)
{
    // Stands in for the person finishing on the web page.
    co_await self->m_clock->sleep(4.0);
    // During the four seconds the person may have cancelled or the model may have gone; only a
    // sign-in still Waiting gets its callback.
    if (!self || self->m_browserSignIn.kind != BrowserSignInState::Kind::Waiting)
        co_return;
    QUrl back(QStringLiteral("vezaru://signin"));
    back.setQuery(QStringLiteral("code=%1&state=%2").arg(demoCode, state));
    // Going through handle sends the fake link down the same parsing and completion path as a link
    // from the browser.
    co_await self->handle(back);
}

void AppModel::openSignInPage(const QUrl &url)
{
    if (m_fakeBackend) {
        openBrowserSignIn(url);
        return;
    }
    // Said as opened until the browser says otherwise; a failed opener answers at once.
    const int attempt = ++m_browserOpenAttempt;
    if (!m_browserOpened) {
        m_browserOpened = true;
        Q_EMIT browserSignInChanged();
    }
    spawn(runOpenSignInPage(this, url, attempt));
}

// The launcher is preferred because its answer can be awaited; the opener answers at once. With
// neither set, opened stays false and the page is reported as not opened.
QCoro::Task<> AppModel::runOpenSignInPage(QPointer<AppModel> self, QUrl url, int attempt)
{
    if (!self)
        co_return;
    bool opened = false;
    if (self->m_launcher)
        opened = co_await self->m_launcher(url);
    else if (self->m_opener)
        opened = self->m_opener(url);
    // Only the latest attempt may report. If attempt 1 is still waiting when a second press raises
    // the counter to 2, its late answer is dropped. An answer equal to what is already shown needs
    // no signal.
    if (!self || attempt != self->m_browserOpenAttempt || opened == self->m_browserOpened)
        co_return;
    if (!opened)
        Log::write([&] { qCWarning(logAuth) << "the browser did not open the sign-in page"; });
    self->m_browserOpened = opened;
    Q_EMIT self->browserSignInChanged();
}

void AppModel::reopenBrowserSignIn()
{
    if (m_browserSignIn.kind == BrowserSignInState::Kind::Waiting)
        openSignInPage(m_browserSignIn.url);
}

// The state turns idle only after the flow has finished cancelling.
QCoro::Task<> AppModel::cancelBrowserSignIn()
{
    QPointer<AppModel> self(this);
    co_await m_browser->cancel();
    if (self)
        setBrowserSignIn(BrowserSignInState::idle());
}

// The sign-in area's notice is for a person without a session; someone already signed in gets a
// toast instead.
void AppModel::reportSignInProblem(const QString &text)
{
    if (m_session)
        showToast(text);
    else
        m_signInArea->setNotice(text);
}

QCoro::Task<> AppModel::completeBrowserSignIn(NativeSignIn::Callback callback)
{
    using Verdict = NativeSignIn::Verdict;
    QPointer<AppModel> self(this);
    // The flow forgets the pending record for every verdict but a mismatch,
    // before any code is handed out, so one callback is exchanged at most once.
    const Verdict verdict = co_await m_browser->complete(callback);
    if (!self)
        co_return;
    switch (verdict.kind) {
    // The Waiting state stays, in step with the flow, which keeps its pending record here: a
    // callback with the wrong state does not end the sign-in under way.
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
    m_signInArea->setNotice(std::nullopt);
    const auto service = m_personService;
    const auto exchange = co_await service->exchange(verdict.code, verdict.verifier, m_deviceName, m_platform);
    if (!self)
        co_return;
    // Finishing lasts only as long as the exchange; success and failure both leave it here, before
    // either is handled.
    setBrowserSignIn(BrowserSignInState::idle());
    if (!exchange) {
        reportSignInProblem(NativeSignIn::message(NativeSignIn::code(exchange.error())));
        co_return;
    }
    co_await finishNativeExchange(*exchange);
}

// A reply with a seat signs in directly. Without one, the person token is saved first, and the
// seat status then decides between waiting for a seat and setting one up.
QCoro::Task<> AppModel::finishNativeExchange(NativeExchange exchange)
{
    if (exchange.seat) {
        co_await finishSignIn(*exchange.seat, exchange.personToken);
        co_return;
    }
    QPointer<AppModel> self(this);
    co_await m_personTokens.save(exchange.personToken);
    if (!self)
        co_return;
    switch (exchange.seatStatus) {
    case SeatStatus::Queued:
    case SeatStatus::Provisioning:
    // Ready without a seat in the reply still goes to polling, like the two earlier stages.
    case SeatStatus::Ready:
        pollSeat(exchange.personToken);
        co_return;
    case SeatStatus::None:
    case SeatStatus::Error:
        co_await startSeatSetup(exchange.personToken);
        co_return;
    }
}
