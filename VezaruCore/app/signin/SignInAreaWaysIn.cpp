// The sign-in page's ways in: Apple, Google, password, the e-mailed link
// request and the sign-in links that come back from it.
#include "app/signin/SignInArea.h"

#include "base/StartTrace.h"
#include "session/AppleSignInFlow.h"
#include "session/AuthService.h"
#include "session/GoogleSignIn.h"
#include "session/SignInCrypto.h"

// Takes each way of signing in to one of two ends: an outcome with a session starts it, and one
// without goes to beginFirstRun with the person token. Apple, Google and password meet in
// applySignInOutcome, while a redeemed link starts its session directly. The request state shows
// that something is being sent, and failures put it back so the person can try again. Links pass
// through takeLink, which either redeems them or holds them until the person agrees;
// m_redeemedKeys keeps a link from being redeemed twice.
QString SignInArea::signInErrorText(const APIError &error, const QString &provider)
{
    switch (error.kind()) {
    case APIError::Kind::Unauthorized:
        // The provider is both a selector and shown text: "password" picks its own sentence, while
        // "Google" gives "Google sign-in did not work. Try again."
        if (provider == QLatin1String("password"))
            return QStringLiteral("Email or password is wrong.");
        return provider + QStringLiteral(" sign-in did not work. Try again.");
    case APIError::Kind::RateLimited:
        return QStringLiteral("Too many tries. Wait a minute, then try again.");
    case APIError::Kind::Offline:
    case APIError::Kind::Unreachable:
        return QStringLiteral("Could not reach Vezaru. Check your connection and try again.");
    case APIError::Kind::Server:
        return QStringLiteral("Vezaru could not finish signing in just now. Try again in a minute.");
    // These kinds have no general sentence, so the error's own message is shown.
    case APIError::Kind::Conflict:
    case APIError::Kind::Rejected:
    case APIError::Kind::Decoding:
        return error.message();
    }
    return error.message();
}

QCoro::Task<> SignInArea::applySignInOutcome(SignInOutcome outcome)
{
    // Both conditions are needed, since the session is dereferenced next. A seat outcome lacking
    // its session falls through to the first run.
    if (outcome.kind == SignInOutcome::Kind::Seat && outcome.session) {
        co_await m_setup.startSession(*outcome.session, outcome.personToken);
        co_return;
    }
    beginFirstRun(outcome.personToken);
}

QCoro::Task<> SignInArea::appleSignIn(AppleSignIn::Credential credential, QString rawNonce)
{
    QPointer<SignInArea> self(this);
    // Passed into the Apple flow, which calls it when sending begins. It may run while this
    // coroutine is suspended, hence its own check of the weak pointer.
    const std::function<void()> sending = [self] {
        if (!self)
            return;
        self->setRequest(SignInState::sending());
        self->setNotice(std::nullopt);
    };
    const AppleSignIn::Attempt attempt = co_await AppleSignIn::signIn(auth(), m_appleNames, credential, rawNonce,
                                                                      deviceName(), m_setup.platform, sending);
    if (!self)
        co_return;
    switch (attempt.kind) {
    case AppleSignIn::Attempt::Kind::NoToken:
        setNotice(AppleSignIn::notFinishedText());
        co_return;
    case AppleSignIn::Attempt::Kind::Failed:
        setRequest(SignInState::idle());
        setNotice(signInErrorText(*attempt.error, QStringLiteral("Apple")));
        co_return;
    case AppleSignIn::Attempt::Kind::SignedIn:
        co_await applySignInOutcome(*attempt.outcome);
        co_return;
    }
}

void SignInArea::appleSignInError(AppleSignIn::Failure failure)
{
    // A failure that yields no text is passed over silently.
    if (const auto text = AppleSignIn::failureText(failure))
        setNotice(*text);
}

QCoro::Task<> SignInArea::googleSignIn(Authenticate authenticate)
{
    QPointer<SignInArea> self(this);
    // The verifier stays here during the web trip and only its challenge is sent ahead. The
    // exchange later presents the verifier, proving that the code is redeemed by whoever began the
    // trip.
    const QString verifier = SignInCrypto::randomString(32);
    setNotice(std::nullopt);
    const AuthService service = auth();
    const auto start = co_await service.googleStart(SignInCrypto::challenge(verifier));
    if (!self)
        co_return;
    if (!start) {
        setNotice(signInErrorText(start.error(), QStringLiteral("Google")));
        co_return;
    }
    // A caller may supply its own web trip; without one the shared web session is used. Both give
    // a one-time result to wait on.
    OneShot<WebAuthSession::Result> trip
        = authenticate ? authenticate(*start) : m_webAuth->authenticate(*start, GoogleSignIn::callbackScheme);
    const WebAuthSession::Result back = co_await trip;
    if (!self)
        co_return;
    // Closing the page is the person's own choice, so no notice appears. A cancel reported inside
    // the callback link is treated the same way further down.
    if (back.error == WebAuthSession::Error::Cancelled)
        co_return;
    if (back.error != WebAuthSession::Error::None || !back.url) {
        setNotice(QStringLiteral("Google sign-in did not finish. Try again."));
        co_return;
    }
    const auto callback = GoogleSignIn::Callback::parse(*back.url);
    if (!callback) {
        setNotice(GoogleSignIn::message(QStringLiteral("failed")));
        co_return;
    }
    if (callback->kind == GoogleSignIn::Callback::Kind::Failed) {
        if (callback->value != QLatin1String("cancelled"))
            setNotice(GoogleSignIn::message(callback->value));
        co_return;
    }
    // Set only once a code is in hand. Until then the person is on the web page, and the early
    // exits above have no request state to undo.
    setRequest(SignInState::sending());
    setNotice(std::nullopt);
    const auto outcome = co_await service.googleExchange(callback->value, verifier, deviceName(), m_setup.platform);
    if (!self)
        co_return;
    if (!outcome) {
        setRequest(SignInState::idle());
        setNotice(signInErrorText(outcome.error(), QStringLiteral("Google")));
        co_return;
    }
    co_await applySignInOutcome(*outcome);
}

QCoro::Task<> SignInArea::passwordSignIn(QString email, QString password)
{
    if (!SignInLink::isValidEmail(email)) {
        setNotice(QStringLiteral("That does not look like an email address."));
        co_return;
    }
    // Blanks are a password too; only an empty one is refused here.
    if (password.isEmpty()) {
        setNotice(QStringLiteral("Enter your password."));
        co_return;
    }
    QPointer<SignInArea> self(this);
    setRequest(SignInState::sending());
    setNotice(std::nullopt);
    const auto outcome = co_await auth().signIn(email, password, deviceName(), m_setup.platform);
    if (!self)
        co_return;
    // Marked before the result is examined, so refused sign-ins are timed as well as successful
    // ones.
    StartTrace::mark("sign-in-answer");
    if (!outcome) {
        setRequest(SignInState::idle());
        setNotice(signInErrorText(outcome.error(), QStringLiteral("password")));
        co_return;
    }
    co_await applySignInOutcome(*outcome);
}

QCoro::Task<> SignInArea::requestLink(QString email)
{
    // One request at a time: a second tap while sending changes nothing.
    if (m_request.kind == SignInState::Kind::Sending)
        co_return;
    if (!SignInLink::isValidEmail(email)) {
        setRequest(SignInState::failed(QStringLiteral("That does not look like an email address.")));
        co_return;
    }
    QPointer<SignInArea> self(this);
    setRequest(SignInState::sending());
    const auto sent = co_await auth().requestLink(email);
    if (!self)
        co_return;
    if (sent) {
        // The address is kept without surrounding blanks, ready to be shown.
        setRequest(SignInState::sent(email.trimmed()));
        co_return;
    }
    const APIError &error = sent.error();
    // Checked before the general cases because the advice differs: waiting helps here, checking
    // the connection does not.
    if (error.kind() == APIError::Kind::RateLimited)
        setRequest(SignInState::failed(QStringLiteral("Too many tries. Wait a minute, then ask again.")));
    else if (error.isConnectionProblem())
        setRequest(SignInState::failed(QStringLiteral("Could not reach Vezaru. Check your connection and try again.")));
    else
        // A refused address or a fault on the service's side says so in its own words.
        setRequest(SignInState::failed(error.message()));
}

// ---- sign-in links

bool SignInArea::offerToTrip(const QUrl &url)
{
    return m_webAuth->offer(url);
}

QCoro::Task<> SignInArea::takeLink(SignInLink::Opening opening)
{
    // The link this run already redeemed (or is redeeming) is done with.
    if (m_redeemedKeys.contains(opening.code))
        co_return;
    if (opening.action == SignInLink::Opening::Action::AskFirst) {
        // The same link arriving again while held signals nothing; a different one replaces it.
        if (m_heldLink != std::optional(opening.code)) {
            m_heldLink = opening.code;
            Q_EMIT heldLinkChanged();
        }
        co_return;
    }
    co_await redeem(opening.code);
}

QCoro::Task<> SignInArea::redeemHeldLink()
{
    // A link never opens the lock: the person unlocks first, then says yes.
    if (!m_heldLink || m_setup.locked())
        co_return;
    // Emptied before the wait, so a second confirmation finds nothing to redeem.
    const QString code = *std::exchange(m_heldLink, std::nullopt);
    Q_EMIT heldLinkChanged();
    co_await redeem(code);
}

QCoro::Task<> SignInArea::redeem(QString key)
{
    // Checked here too, because a held link may have been redeemed by another route since it was
    // set aside.
    if (m_redeemedKeys.contains(key))
        co_return;
    // Recorded before the wait, so the same link arriving again meanwhile is ignored. The key
    // stays after success.
    m_redeemedKeys.insert(key);
    setIsRedeeming(true);
    setNotice(std::nullopt);
    QPointer<SignInArea> self(this);
    const auto session = co_await auth().redeem(key, deviceName(), m_setup.platform);
    if (!self)
        co_return;
    if (session) {
        co_await m_setup.startSession(*session, std::nullopt);
        // Lowered only after the session has started, so the page shows progress throughout.
        if (self)
            setIsRedeeming(false);
        co_return;
    }
    // A failed attempt releases the key; otherwise opening the link again, as the connection
    // message advises, would do nothing.
    m_redeemedKeys.remove(key);
    const APIError &error = session.error();
    QString text = error.message();
    if (error.kind() == APIError::Kind::Rejected && error.reason() == QLatin1String("expired"))
        text = QStringLiteral("That link has expired or was already used. Get a fresh one and try again.");
    else if (error.isConnectionProblem())
        text = QStringLiteral(
            "Could not reach Vezaru to finish signing in. Check your connection and try the link again.");
    reportSignInProblem(text);
    setIsRedeeming(false);
}
