// The sign-in page's ways in: Apple, Google, password and the e-mailed link request.
#include "app/AppModel.h"

#include "base/StartTrace.h"
#include "session/AppleSignInFlow.h"
#include "session/GoogleSignIn.h"
#include "session/SignInCrypto.h"

// The provider is both a key and a word on screen: the exact lowercase "password" selects its own
// sentence, while another value opens the sentence as given, so "Google" gives "Google sign-in did
// not work. Try again."
QString AppModel::signInErrorText(const APIError &error, const QString &provider)
{
    switch (error.kind()) {
    case APIError::Kind::Unauthorized:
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
    // These kinds keep the error's own message instead of a sentence written here.
    case APIError::Kind::Conflict:
    case APIError::Kind::Rejected:
    case APIError::Kind::Decoding:
        return error.message();
    }
    return error.message();
}

// A Seat outcome that carries a session finishes the sign-in. Everything else, including a Seat
// without a session, starts the first run with the person token.
QCoro::Task<> AppModel::applySignInOutcome(SignInOutcome outcome)
{
    if (outcome.kind == SignInOutcome::Kind::Seat && outcome.session) {
        co_await finishSignIn(*outcome.session, outcome.personToken);
        co_return;
    }
    beginFirstRun(outcome.personToken);
}

QCoro::Task<> AppModel::signInWithApple(AppleSignIn::Credential credential, QString rawNonce)
{
    QPointer<AppModel> self(this);
    // The flow calls this while the coroutine is suspended, when the model may already be gone,
    // hence the QPointer. The page turns to sending when the flow calls it, not when
    // signInWithApple() starts.
    const std::function<void()> sending = [self] {
        if (!self)
            return;
        self->m_signInArea->setRequest(SignInState::sending());
        self->m_signInArea->setNotice(std::nullopt);
    };
    const AppleSignIn::Attempt attempt = co_await AppleSignIn::signIn(authService(), m_appleNames, credential, rawNonce,
                                                                      m_deviceName, m_platform, sending);
    // The coroutine resumes even if the model was destroyed during the wait, so no member may be
    // touched before this check. The same check follows the other waits on the service and the
    // browser in the sign-in methods.
    if (!self)
        co_return;
    switch (attempt.kind) {
    // Sets just the notice; the Failed case below also puts the request back to idle.
    case AppleSignIn::Attempt::Kind::NoToken:
        m_signInArea->setNotice(AppleSignIn::notFinishedText());
        co_return;
    case AppleSignIn::Attempt::Kind::Failed:
        m_signInArea->setRequest(SignInState::idle());
        m_signInArea->setNotice(signInErrorText(*attempt.error, QStringLiteral("Apple")));
        co_return;
    case AppleSignIn::Attempt::Kind::SignedIn:
        co_await applySignInOutcome(*attempt.outcome);
        co_return;
    }
}

void AppModel::appleSignInError(AppleSignIn::Failure failure)
{
    // Some failures have no text, and then the notice on the page stays as it was.
    if (const auto text = AppleSignIn::failureText(failure))
        m_signInArea->setNotice(*text);
}

// The trip has a fixed order: make a verifier, send its challenge with googleStart(), let the
// person sign in on the web page, read the callback, then exchange its value together with the
// same verifier. The verifier lives in this coroutine's frame, so an exchange cannot be resumed
// from another call.
QCoro::Task<> AppModel::signInWithGoogle(Authenticate authenticate)
{
    QPointer<AppModel> self(this);
    const QString verifier = SignInCrypto::randomString(32);
    m_signInArea->setNotice(std::nullopt);
    const AuthService auth = authService();
    const auto start = co_await auth.googleStart(SignInCrypto::challenge(verifier));
    if (!self)
        co_return;
    if (!start) {
        m_signInArea->setNotice(signInErrorText(start.error(), QStringLiteral("Google")));
        co_return;
    }
    // A function passed by the caller takes the place of the model's own web session; what follows
    // treats both results alike.
    OneShot<WebAuthSession::Result> trip
        = authenticate ? authenticate(*start) : m_webAuth->authenticate(*start, GoogleSignIn::callbackScheme);
    const WebAuthSession::Result back = co_await trip;
    if (!self)
        co_return;
    // Closing the web page is the person's own choice, so it leaves no notice.
    if (back.error == WebAuthSession::Error::Cancelled)
        co_return;
    if (back.error != WebAuthSession::Error::None || !back.url) {
        m_signInArea->setNotice(QStringLiteral("Google sign-in did not finish. Try again."));
        co_return;
    }
    const auto callback = GoogleSignIn::Callback::parse(*back.url);
    if (!callback) {
        m_signInArea->setNotice(GoogleSignIn::message(QStringLiteral("failed")));
        co_return;
    }
    // The callback's value has two meanings: a reason word when the kind is Failed, otherwise what
    // googleExchange() needs. The reason "cancelled" stays silent like a closed page.
    if (callback->kind == GoogleSignIn::Callback::Kind::Failed) {
        if (callback->value != QLatin1String("cancelled"))
            m_signInArea->setNotice(GoogleSignIn::message(callback->value));
        co_return;
    }
    // The request turns to sending only now, after the web page is done, so the early returns
    // above have no sending state to take back.
    m_signInArea->setRequest(SignInState::sending());
    m_signInArea->setNotice(std::nullopt);
    const auto outcome = co_await auth.googleExchange(callback->value, verifier, m_deviceName, m_platform);
    if (!self)
        co_return;
    if (!outcome) {
        m_signInArea->setRequest(SignInState::idle());
        m_signInArea->setNotice(signInErrorText(outcome.error(), QStringLiteral("Google")));
        co_return;
    }
    co_await applySignInOutcome(*outcome);
}

QCoro::Task<> AppModel::signInWithPassword(QString email, QString password)
{
    // Both checks run before anything is sent and change only the notice, so the request state is
    // left alone.
    if (!SignInLink::isValidEmail(email)) {
        m_signInArea->setNotice(QStringLiteral("That does not look like an email address."));
        co_return;
    }
    // Blanks are a password too; only an empty one is refused here.
    if (password.isEmpty()) {
        m_signInArea->setNotice(QStringLiteral("Enter your password."));
        co_return;
    }
    QPointer<AppModel> self(this);
    m_signInArea->setRequest(SignInState::sending());
    m_signInArea->setNotice(std::nullopt);
    const auto outcome = co_await authService().signIn(email, password, m_deviceName, m_platform);
    if (!self)
        co_return;
    StartTrace::mark("sign-in-answer");
    if (!outcome) {
        m_signInArea->setRequest(SignInState::idle());
        // The lowercase key makes an Unauthorized answer read "Email or password is wrong."
        m_signInArea->setNotice(signInErrorText(outcome.error(), QStringLiteral("password")));
        co_return;
    }
    co_await applySignInOutcome(*outcome);
}

// Progress and errors all go through the request state here, while the other ways in put their
// errors in the notice.
QCoro::Task<> AppModel::emailSignInLink(QString email)
{
    // One request at a time: a second tap while sending changes nothing.
    if (m_signInArea->request().kind == SignInState::Kind::Sending)
        co_return;
    if (!SignInLink::isValidEmail(email)) {
        m_signInArea->setRequest(SignInState::failed(QStringLiteral("That does not look like an email address.")));
        co_return;
    }
    QPointer<AppModel> self(this);
    // Set before the first co_await, so the check at the top already sees it when a second tap
    // arrives.
    m_signInArea->setRequest(SignInState::sending());
    const auto sent = co_await authService().requestLink(email);
    if (!self)
        co_return;
    if (sent) {
        m_signInArea->setRequest(SignInState::sent(email.trimmed()));
        co_return;
    }
    const APIError &error = sent.error();
    // Tested first because this page has its own wording for it, "then ask again", which differs
    // from signInErrorText().
    if (error.kind() == APIError::Kind::RateLimited)
        m_signInArea->setRequest(SignInState::failed(QStringLiteral("Too many tries. Wait a minute, then ask again.")));
    else if (error.isConnectionProblem())
        m_signInArea->setRequest(SignInState::failed(QStringLiteral("Could not reach Vezaru. Check your connection and try again.")));
    else
        // A refused address or a fault on the service's side says so in its own words.
        m_signInArea->setRequest(SignInState::failed(error.message()));
}
